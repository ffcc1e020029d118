#pragma once
// Where the packaged resources of this run are: --resources, else beside the program. Run from
// the build tree the program has them next to it ("resources"); installed, they are at the
// install layout's place relative to the program's folder ("../share/balloons/resources"), so
// an installed tree can be moved as a whole. No build folder is remembered.
#include <string>
#include <vector>

#include "platform/device/LaunchOptions.h"

// The folder to use, or "" when none exists; `tried` lists the places looked at.
std::string FindResourceFolder(const Engine::LaunchOptions& options, std::vector<std::string>& tried);
// The folder beside `program`: "resources" next to it, else `installed` relative to its folder.
std::string FindResourceFolderBeside(const std::string& program, const std::string& installed, std::vector<std::string>& tried);
