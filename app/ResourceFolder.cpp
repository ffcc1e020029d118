/*
 * Locates the resources folder, either the one named in the options or the first that exists in
 * places relative to the program's own file. Each place looked at is added to tried, which lets
 * the caller list them when nothing is found; the result is then empty.
 */
#include "app/ResourceFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// The install rules (cmake/Install.cmake) give the layout they install; this is their default.
#ifndef BALLOONS_INSTALLED_RESOURCES
#define BALLOONS_INSTALLED_RESOURCES "../share/balloons/resources"
#endif

std::string FindResourceFolderBeside(const std::string& program, const std::string& installed, std::vector<std::string>& tried) {
    const fs::path folder = fs::path(program).parent_path();
    for (const fs::path& relative : {fs::path("resources"), fs::path(installed)}) {
        // With the program in /usr/bin, "../share/balloons/resources" becomes
        // /usr/share/balloons/resources. An absolute installed path would replace the program's
        // folder entirely.
        fs::path candidate = (folder / relative).lexically_normal();
        tried.push_back(candidate.string());
        std::error_code ec;
        // With an error code the test does not throw; a place that cannot be examined counts as
        // absent.
        if (fs::is_directory(candidate, ec)) return candidate.string();
    }
    return "";
}

std::string FindResourceFolder(const Engine::LaunchOptions& options, std::vector<std::string>& tried) {
    if (!options.resourcesDir.empty()) {
        tried.push_back(options.resourcesDir);
        std::error_code ec;
        return fs::is_directory(options.resourcesDir, ec) ? options.resourcesDir : "";
    }
    std::error_code ec;
    // On Linux this link names the running executable, so the search does not depend on the
    // working directory.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        tried.push_back("(the program's own path is unknown: " + ec.message() + ")");
        return "";
    }
    return FindResourceFolderBeside(program.string(), BALLOONS_INSTALLED_RESOURCES, tried);
}
