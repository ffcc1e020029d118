#pragma once
// A private resource root for one test, with helpers to write text tables and files into it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources/Resources.h"

namespace Testing {

class ResourceRoot {
public:
    explicit ResourceRoot(const std::string& name) : _previous(Engine::Resources::Root()) {
        const char* base = std::getenv("BALLOONS_TEST_TMP");
        _dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               (name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Resources::SetRoot(_dir.string());
    }
    ~ResourceRoot() {
        Engine::Resources::SetRoot(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

    // Writes `relativeFile` (with its extension) byte for byte.
    void Write(const std::string& relativeFile, const std::string& content) const {
        auto file = _dir / relativeFile;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    const std::filesystem::path& dir() const { return _dir; }

private:
    std::string _previous;
    std::filesystem::path _dir;
};

}  // namespace Testing
