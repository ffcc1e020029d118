/*
 * Turns the command line into a LaunchOptions, and works out the per-user folders and the texts
 * shown to the user. Parse walks argv from left to right, writes straight into the caller's object
 * and ends with a check that compares options with each other. The application's description
 * supplies the program name, the folder name and the extra options, so it has to be filled in
 * before the code here that reads it runs. The folder lookups follow the XDG variables, with the
 * user's home behind them.
 */
#include "platform/device/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/device/Application.h"

namespace Engine {

// Built on the first call and shared by the whole process; SettingsFile::Current takes its path
// from here. Parse fills this object only when the caller passes it as the output.
LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

namespace {

// The user's home: $HOME, else the account's home directory.
std::string HomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with `found` null when the account has no entry, hence both tests. The
    // strings of `entry` live in `buffer`, so the path must be copied into the returned string
    // before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir) return found->pw_dir;
    return "";
}

}  // namespace

namespace {

// An absolute base directory from the environment, else `fallback`; the base directory rules
// make a relative one invalid.
std::string BaseFolder(const char* variable, const std::string& fallback) {
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return fallback;
}

}  // namespace

// Gathers the base folders in order of precedence, then takes the first one that holds the file.
// With neither variable set and the home /home/u, it tries /home/u/.config and then /etc/xdg.
std::string LaunchOptions::DefaultSettingsFile() {
    namespace fs = std::filesystem;
    const std::string& folder = Application::Description().dataFolderName;
    std::vector<std::string> bases;
    const std::string home = HomeFolder();
    // Without a home the fallback stays empty and the user's folder is left out, instead of
    // turning into "/.config" at the root.
    if (std::string user = BaseFolder("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config"); !user.empty()) bases.push_back(user);
    std::string system = "/etc/xdg";
    if (const char* dirs = std::getenv("XDG_CONFIG_DIRS"); dirs && *dirs) system = dirs;
    // Splits at the colons and drops empty and relative entries. "/a::/b" has pieces starting at
    // 0, 3 and 4, which leaves "/a" and "/b"; the last step sets `start` to 7, past the size of 6,
    // and ends the loop.
    for (size_t start = 0; start <= system.size();) {
        size_t end = system.find(':', start);
        if (end == std::string::npos) end = system.size();
        if (std::string dir = system.substr(start, end - start); !dir.empty() && dir.front() == '/') bases.push_back(dir);
        start = end + 1;
    }
    for (const std::string& base : bases) {
        fs::path file = fs::path(base) / folder / "settings.json";
        std::error_code ec;
        // The overload with an error code makes a folder that cannot be examined count as "not
        // found" instead of throwing.
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return "";
}

std::string LaunchOptions::DataFolder() const {
    namespace fs = std::filesystem;
    // The given folder is used as it stands; the app's folder name is not appended.
    if (!dataDir.empty()) return dataDir;
    const std::string& folder = Application::Description().dataFolderName;
    const std::string home = HomeFolder();
    if (std::string base = BaseFolder("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share"); !base.empty()) return (fs::path(base) / folder).string();
    // With neither a home nor an absolute XDG_DATA_HOME the result is relative to the working
    // directory: the folder name "game" gives "game-data".
    return folder + "-data";
}

std::string LaunchOptions::HelpLine() { return "Run '" + Application::Description().executable + " --help' for the options."; }

std::string LaunchOptions::HelpText() {
    const AppDescription& app = Application::Description();
    std::string modes = "store this mode before start";
    if (!app.modes.empty()) {
        modes = "store this game mode before start:\n                        ";
        for (size_t i = 0; i < app.modes.size(); ++i) modes += (i ? ", " : "") + app.modes[i];
    }
    // The raw strings are printed exactly as laid out here, blanks and line breaks included, so
    // the columns have to be kept aligned by hand.
    std::string text = app.executable + (app.summary.empty() ? "" : " - " + app.summary) + "\n\nUsage: " + app.executable + " [options]\n" +
                       R"(  --headless            no window or sound device; fixed 1/60 s steps, as fast as possible
  --seconds S           stop cleanly after S seconds of game time
  --data-dir DIR        folder of the store, analytics and caches (default:
                          $XDG_DATA_HOME/)" + app.dataFolderName + R"(, else ~/.local/share/)" +
                       app.dataFolderName + R"()
  --settings FILE       settings file (JSON; default: the first )" + app.dataFolderName + R"(/settings.json
                          under $XDG_CONFIG_HOME or ~/.config, then $XDG_CONFIG_DIRS or /etc/xdg)
  --sdk FILE            behaviour of the SDK stand-ins (JSON)
  --remote-config FILE  remote configuration values (JSON)
  --lang NAME           device language, e.g. English, Spanish, Russian
  --scene NAME          start in this scene instead of the first one
  --mode NAME           )" + modes + R"(
  --seed N              seed of the random source (default: from the clock; the log names it)
  --autoplay            a bot plays like a child
  --log FILE            write every log line as "[seconds] LEVEL text"
  --screenshot T:FILE   save a PNG of the screen at game time T (repeatable)
  --size WxH            window or offscreen size (default 1280x720)
  --resources DIR       folder of the packaged resources (default: beside the program)
  --kiosk               full screen for a child: the back key and the window's close button
                          ask the exit question, no key leaves full screen
  --print-prefs         print every stored key with its type and value, then exit
  --event T:KIND[:ARG]  a device event at game time T (repeatable); KIND is one of
                          offline, online[:lan|:carrier], pause, resume, focus-lost, focus,
                          lowmemory, back (the back key), stall:S (block S wall seconds),
                          close (the window's close button)
  --low-memory-at=S     the same as --event S:lowmemory
)";
    for (const AppOption& option : app.options) {
        std::string name = "  --" + option.name + "=VALUE";
        // Pads to 24 characters, the column where the descriptions above start, but leaves at
        // least one blank after a longer name. "  --level=VALUE" has 15 characters and gets 9
        // blanks.
        name.resize(std::max<size_t>(name.size() + 1, 24), ' ');
        text += name + option.help + "\n";
    }
    text += "  --version             the version\n";
    text += "  --help                this text\n";
    return text;
}

std::string LaunchOptions::VersionText() {
    const AppDescription& app = Application::Description();
    return app.executable + " " + app.version;
}

namespace {

// from_chars stops at the first character that does not fit, so the end pointer has to be checked
// as well: "12px" reads 12 but fails here. `out` may have changed even when the result is false. A
// minus sign is accepted, so callers check the range themselves.
bool ParseWhole(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Expects the name without its leading dashes, as the description lists it.
bool IsAppOption(const std::string& name) {
    const auto& options = Application::Description().options;
    return std::any_of(options.begin(), options.end(), [&](const AppOption& o) { return o.name == name; });
}

// The stream drops trailing zeros: 2.5 prints as "2.5", where std::to_string would give
// "2.500000".
std::string Seconds(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// A moment after the end of the run would silently never come.
bool CheckMomentsWithinRun(const LaunchOptions& o, std::string& error) {
    // Without --seconds the run has no set end to compare with.
    if (!o.seconds) return true;
    // The small margin keeps float rounding from refusing a moment that falls on the end itself.
    // With --seconds 10, an event at 10 passes and one at 10.5 is refused.
    const float end = *o.seconds + 1e-4f;
    for (const auto& shot : o.screenshots)
        if (shot.seconds > end) {
            error = "--screenshot at " + Seconds(shot.seconds) + " s comes after the end of the run (--seconds " + Seconds(*o.seconds) +
                    "); it would never be taken";
            return false;
        }
    for (const auto& event : o.events)
        if (event.seconds > end) {
            error = "--event " + event.ToString() + " comes after the end of the run (--seconds " + Seconds(*o.seconds) + "); it would never happen";
            return false;
        }
    return true;
}

}  // namespace

bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& o, std::string& error, bool& help) {
    bool version = false;
    return Parse(argc, argv, o, error, help, version);
}

// Returns true as soon as it meets --help or --version, so later arguments are not looked at and
// the check of moments is skipped. `o` is not reset first, and on failure it keeps what the
// arguments before the bad one have set. Repeating an option that holds a single value overwrites
// it, while screenshots and events add up.
bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& o, std::string& error, bool& help, bool& version) {
    help = false;
    version = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Only the first '=' splits, so a value may contain more of them: "--log=a=b" becomes
        // "--log" with the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // Takes the inline value, even an empty one, or else the next argument. Advancing `i`
        // keeps the loop from reading that argument as an option of its own. It is taken whatever
        // it looks like, so "--log --kiosk" names a log file "--kiosk".
        auto need = [&](std::string& dst) {
            if (hasInlineValue) { dst = value; return true; }
            if (i + 1 >= argc) { error = arg + " needs a value"; return false; }
            dst = argv[++i];
            return true;
        };
        // Refusing a value keeps "--kiosk=false" from switching kiosk mode on.
        auto flag = [&](bool& dst) {
            if (hasInlineValue) { error = arg + " takes no value"; return false; }
            dst = true;
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") { help = true; return true; }
        else if (arg == "--version") { version = true; return true; }
        else if (arg == "--kiosk") { if (!flag(o.kiosk)) return false; }
        else if (arg == "--headless") { if (!flag(o.headless)) return false; }
        else if (arg == "--autoplay") { if (!flag(o.autoplay)) return false; }
        else if (arg == "--print-prefs") { if (!flag(o.printPrefs)) return false; }
        else if (arg == "--seconds") {
            if (!need(v)) return false;
            float f = 0;
            if (!ParseGameSeconds(v, f)) { error = "--seconds needs a number of seconds, not '" + v + "'"; return false; }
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
            uint64_t seed = 0;
            // For an unsigned type from_chars accepts no minus sign and reports overflow, so "-1"
            // and numbers beyond 64 bits are refused.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (v.empty() || ec != std::errc() || p != v.data() + v.size()) { error = "--seed needs a whole number"; return false; }
            o.seed = seed;
        } else if (arg == "--size") {
            if (!need(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            // A missing 'x' is tested first, because the positions after it depend on it. Both
            // sides must be whole numbers of at least 1: "800x600" passes, "800x600x2" fails on
            // "600x2".
            if (x == std::string::npos || !ParseWhole(std::string_view(v).substr(0, x), w) || !ParseWhole(std::string_view(v).substr(x + 1), h) ||
                w < 1 || h < 1) {
                error = "--size needs WIDTHxHEIGHT, not '" + v + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--screenshot") {
            if (!need(v)) return false;
            auto colon = v.find(':');
            float t = 0;
            // The first colon separates the time, so the file name may contain others: "5:a:b.png"
            // saves "a:b.png" at 5 s. The last test refuses an empty file name, as in "5:".
            if (colon == std::string::npos || !ParseGameSeconds(std::string_view(v).substr(0, colon), t) || colon + 1 >= v.size()) {
                error = "--screenshot needs SECONDS:FILE with a number of game seconds, not '" + v + "'";
                return false;
            }
            o.screenshots.push_back({t, v.substr(colon + 1)});
        } else if (arg == "--event") {
            if (!need(v)) return false;
            // On failure ParseDeviceEvent has already put its message into `error`, which is
            // passed on as it is.
            auto event = ParseDeviceEvent(v, error);
            if (!event) return false;
            o.events.push_back(*event);
        } else if (arg == "--low-memory-at") {
            if (!need(v)) return false;
            DeviceEvent event;
            if (!ParseGameSeconds(v, event.seconds)) { error = "--low-memory-at needs a number of seconds, not '" + v + "'"; return false; }
            event.kind = DeviceEventKind::LowMemory;
            // Goes into the same list as --event, so the order on the command line is kept between
            // the two.
            o.events.push_back(event);
        } else if (arg.rfind("--", 0) == 0 && IsAppOption(arg.substr(2))) {
            // The app's own options take their value only after '=', so "--level 3" is refused.
            // They are looked up after the built-in ones, so a built-in name wins over an equal
            // one from the description.
            if (!hasInlineValue) { error = arg + " needs a value (" + arg + "=VALUE)"; return false; }
            o.extra[arg.substr(2)] = value;
        } else if (arg.rfind("-", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        } else {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
    }
    // Checked only after the loop, because --seconds may come later on the command line than the
    // events it limits.
    return CheckMomentsWithinRun(o, error);
}

}  // namespace Engine
