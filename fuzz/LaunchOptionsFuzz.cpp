// The command line: the input is split at NUL bytes into arguments after the program name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzQuiet.h"
#include "platform/device/LaunchOptions.h"

// Builds an argument list in the shape main receives and lets the option parser read it. Bytes a,
// 0, 0, b give three arguments, the middle one empty, while an empty tail is dropped. The argv
// pointers are taken only once args is complete, because growing the vector could leave them
// dangling.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::vector<std::string> args{"balloons"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    Engine::LaunchOptions options;
    std::string error;
    bool help = false;
    Engine::LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error, help);
    (void)options.DataFolder();
    return 0;
}
