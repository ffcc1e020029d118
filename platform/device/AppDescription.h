#pragma once
// What an app tells the engine about itself before it starts: its names, where its data lives,
// its drawing layers and the words of its --help. The engine knows no app of its own; until one
// describes itself these neutral values stand.
#include <string>
#include <vector>

namespace Engine {

// A --name=VALUE option that the app reads itself from LaunchOptions::extra.
struct AppOption {
    std::string name;  // without the dashes
    std::string help;  // one line for --help
};

struct AppDescription {
    std::string executable = "app";          // program name in --help and in error lines
    std::string summary;                     // what the program is, after its name in --help
    std::string version = "1.0.0";           // --version, and the version the device reports
    std::string title = "App";               // window title
    std::string identifier = "com.example.app";
    std::string dataFolderName = "app";      // under $XDG_DATA_HOME or ~/.local/share, and of the settings under $XDG_CONFIG_HOME
    std::vector<std::string> sortingLayers = {"Default", "UI"};  // back to front
    std::vector<std::string> modes;          // values of --mode, listed in --help
    std::vector<AppOption> options;          // the only --name=VALUE options accepted besides the engine's
};

}  // namespace Engine
