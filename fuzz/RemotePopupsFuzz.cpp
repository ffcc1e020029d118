// Fuzzing the reader of the remote popups configuration (the remote value "popups" and the
// built-in documents). Any input must read without a crash, a hang, a sanitizer report or an
// unbounded allocation; what it keeps must be usable as the manager uses it: every entry named,
// no name twice, every number of a condition -1 or more.
//
// Links: popups/PopupConditions.cpp, platform/json/*.cpp, platform/core/Log.cpp, platform/core/Time.cpp.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. fuzz/RemotePopupsFuzz.cpp popups/PopupConditions.cpp \
//     platform/json/*.cpp platform/core/Log.cpp platform/core/Time.cpp -o remote-popups-fuzz
//   ./remote-popups-fuzz fuzz/corpus/RemotePopups/
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "popups/PopupConditions.h"

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

struct Quiet {
    Quiet() { Engine::Log::SetEcho(false); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = Quillfen::ReadPopupConfig(text, "[Fuzz] popups");
    if (!read) return 0;
    std::set<std::string> names;
    for (const auto& popup : read->popups) {
        Check(!popup.name.empty());
        Check(names.insert(popup.name).second);
        for (const auto& c : popup.anyConditions) {
            for (int n : {c.session_count, c.session_step, c.time_minutes, c.games_played, c.games_step}) Check(n >= -1);
            Quillfen::ParseGameMoment(c.game_moment);
        }
    }
    return 0;
}
