// The settings store opened over any file in its place: whatever was there, the game starts,
// and the store it then writes to passes the integrity check.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
bool Intact(const std::string& file) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("balloons-fuzz-store-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const std::string file = (dir / "prefs.sqlite").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!Engine::PlayerPrefs::Open(dir.string())) __builtin_trap();  // the folder is fine: it must serve
    for (const auto& entry : Engine::PlayerPrefs::List()) (void)entry.text.size();
    Engine::PlayerPrefs::SetInt("Sessions", Engine::PlayerPrefs::GetInt("Sessions") + 1);
    if (!Engine::PlayerPrefs::Save()) __builtin_trap();
    Engine::PlayerPrefs::Open("");
    if (!Intact(file)) __builtin_trap();
    return 0;
}
