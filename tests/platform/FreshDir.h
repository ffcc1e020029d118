#pragma once
// An empty folder of the test's own under the test temporary folder, named after the process.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace PlatformTest {

inline std::filesystem::path FreshDir(const std::string& name) {
    const char* base = std::getenv("BALLOONS_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                                (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace PlatformTest
