#include "platform/device/LaunchOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace Engine {

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

std::string LaunchOptions::DataFolder() const {
    namespace fs = std::filesystem;
    if (!dataDir.empty()) return dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "balloons").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/balloons").string();
    return "balloons-data";
}

std::string LaunchOptions::HelpText() {
    return R"(balloons - pop the balloons!

Usage: balloons [options]
  --headless            no window or sound device; fixed 1/60 s steps, as fast as possible
  --seconds S           stop cleanly after S seconds of game time
  --data-dir DIR        folder of the store, analytics and caches (default: ~/.local/share/balloons)
  --settings FILE       build settings of the managers (JSON)
  --sdk FILE            behaviour of the SDK stand-ins (JSON)
  --remote-config FILE  remote configuration values (JSON)
  --lang NAME           device language, e.g. English, Spanish, Russian
  --scene NAME          start in this scene instead of the splash
  --mode NAME           store this game mode before start (faces, shapes, letters, ...)
  --seed N              seed of the random source (default 1)
  --autoplay            a bot plays like a child
  --log FILE            write every log line as "[seconds] LEVEL text"
  --screenshot T:FILE   save a PNG of the screen at game time T (repeatable)
  --size WxH            window or offscreen size (default 1280x720)
  --resources DIR       folder of the packaged resources
  --print-prefs         print every stored key with its type and value, then exit
  --low-memory-at=S     raise the device's low-memory notification at game time S
  --help                this text
)";
}

namespace {
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}
}  // namespace

bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& o, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        auto need = [&](std::string& dst) {
            if (hasInlineValue) { dst = value; return true; }
            if (i + 1 >= argc) { error = arg + " needs a value"; return false; }
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") { help = true; return true; }
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--print-prefs") o.printPrefs = true;
        else if (arg == "--seconds") {
            if (!need(v)) return false;
            float f = 0;
            if (!ParseFloat(v, f) || f < 0) { error = "--seconds needs a number of seconds"; return false; }
            o.seconds = f;
        } else if (arg == "--data-dir") { if (!need(o.dataDir)) return false; }
        else if (arg == "--settings") { if (!need(o.settingsFile)) return false; }
        else if (arg == "--sdk") { if (!need(o.sdkFile)) return false; }
        else if (arg == "--remote-config") { if (!need(o.remoteConfigFile)) return false; }
        else if (arg == "--lang") { if (!need(o.language)) return false; }
        else if (arg == "--scene") { if (!need(o.scene)) return false; }
        else if (arg == "--mode") { if (!need(o.mode)) return false; }
        else if (arg == "--log") { if (!need(o.logFile)) return false; }
        else if (arg == "--resources") { if (!need(o.resourcesDir)) return false; }
        else if (arg == "--seed") {
            if (!need(v)) return false;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (ec != std::errc() || p != v.data() + v.size()) { error = "--seed needs a whole number"; return false; }
        } else if (arg == "--size") {
            if (!need(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || std::from_chars(v.data(), v.data() + x, w).ec != std::errc() ||
                std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ec != std::errc() || w < 1 || h < 1) {
                error = "--size needs WIDTHxHEIGHT";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--screenshot") {
            if (!need(v)) return false;
            auto colon = v.find(':');
            float t = 0;
            if (colon == std::string::npos || !ParseFloat(v.substr(0, colon), t) || colon + 1 >= v.size()) {
                error = "--screenshot needs SECONDS:FILE";
                return false;
            }
            o.screenshots.push_back({t, v.substr(colon + 1)});
        } else if (arg.rfind("--", 0) == 0 && hasInlineValue) {
            o.extra[arg.substr(2)] = value;
        } else {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace Engine
