#pragma once
// What the app was started with: the command line and the settings files it names.
// Subsystems read the parts they care about; nothing here knows what the game is.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceEvents.h"

namespace Engine {

struct ScreenshotRequest {
    float seconds = 0;
    std::string file;
};

struct LaunchOptions {
    bool headless = false;
    std::optional<float> seconds;   // stop cleanly after this much game time
    std::string dataDir;            // store, analytics and caches
    std::string settingsFile;       // build settings of the managers (JSON)
    std::string sdkFile;            // behaviour of the SDK stand-ins (JSON)
    std::string remoteConfigFile;   // remote configuration values (JSON)
    std::string language;           // device language name
    std::string scene;              // first scene instead of build index 0
    std::string mode;               // game mode to store before start
    std::string logFile;
    std::string resourcesDir;
    std::optional<uint64_t> seed;   // none: the app seeds from the clock, so every launch differs
    bool autoplay = false;
    bool printPrefs = false;
    bool kiosk = false;             // full screen for a child: closing asks first (also in the settings file)
    int width = 1280, height = 720;
    std::vector<ScreenshotRequest> screenshots;
    std::vector<DeviceEvent> events;            // --event and --low-memory-at, in the order given
    std::map<std::string, std::string> extra;  // the app's own --name=value options (its description lists them)

    static LaunchOptions& Current();
    // The data folder of this run: --data-dir, else the described app's per-user folder
    // ($XDG_DATA_HOME/<name>, else ~/.local/share/<name>).
    std::string DataFolder() const;
    // The settings file read when --settings is not given: the first <name>/settings.json that
    // exists under $XDG_CONFIG_HOME (else ~/.config), then under each of $XDG_CONFIG_DIRS (else
    // /etc/xdg); "" when there is none.
    static std::string DefaultSettingsFile();
    // Parses argv; false with `error` set on a bad option or a moment after the end of the run.
    // `--help` sets `help`, `--version` sets `version`. Options are those of the engine and of
    // the described app.
    static bool Parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error, bool& help);
    static bool Parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error, bool& help, bool& version);
    static std::string HelpText();
    // "<executable> <version>"
    static std::string VersionText();
    // One line pointing to --help, for error messages.
    static std::string HelpLine();
};

}  // namespace Engine
