#pragma once
// An empty folder of the test's own under the test temporary folder, named after the process.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace PlatformTest {

inline std::filesystem::path FreshDir(const std::string& name) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("BALLOONS_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / (name + "-" + std::to_string(getpid()));
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);  // one an earlier run left read-only
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

}  // namespace PlatformTest
