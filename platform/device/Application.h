#pragma once
// The app and its device: identity, language, reachability, memory, quitting, outside pages,
// the foreground state and the low-memory notification. Every reading can be overridden
// (command line, settings, tests).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/device/AppDescription.h"
#include "platform/device/SystemLanguage.h"

namespace Engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };
// The enumeration name, e.g. "ReachableViaLocalAreaNetwork".
const char* ToString(NetworkReachability reachability);

enum class RuntimePlatform { Android, IPhonePlayer, WebGL, LinuxPlayer };

struct DeviceSettings {
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int systemMemorySizeMB = 4096;
    std::string deviceModel = "Desktop";
    std::string countryCode = {};  // the default locale's country (ISO 3166 code); empty when unknown
    std::string version = "1.0.0";
    std::string identifier;  // the described app's, unless the settings say otherwise
    RuntimePlatform platform = RuntimePlatform::Android;  // the build behaves as the phone build
    bool openUrlsForReal = false;  // desktop runs hand pages to the desktop's opener
};

class Application {
public:
    // The app hands down its description once, before it parses its command line.
    static void Describe(AppDescription description);
    static const AppDescription& Description();

    static DeviceSettings& Settings();
    // Reads the device language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static void DetectSystemLanguage();

    static SystemLanguage systemLanguage() { return Settings().systemLanguage; }
    static NetworkReachability internetReachability() { return Settings().internetReachability; }
    // The network comes and goes during a run; readers see the change at their next reading.
    static void SetInternetReachability(NetworkReachability reachability) { Settings().internetReachability = reachability; }
    static int systemMemorySize() { return Settings().systemMemorySizeMB; }
    static const std::string& deviceModel() { return Settings().deviceModel; }
    static const std::string& version() { return Settings().version; }
    static const std::string& identifier() { return Settings().identifier; }
    static RuntimePlatform platform() { return Settings().platform; }

    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Asks the app to quit at the end of the frame.
    static void Quit();
    static bool IsQuitRequested() { return _quitRequested; }

    // Kiosk mode, for a child playing alone: the window fills the screen, no key leaves it, and
    // closing the window asks the exit question instead of quitting. Off unless the command
    // line or the settings turn it on; a grown-up may turn it off while the app runs.
    static bool kiosk() { return _kiosk; }
    static void SetKiosk(bool on);
    // The window's close button, or the desktop asking the app to close (not a signal, which
    // always quits): quits, except in kiosk mode, where `closeRequested` is raised so that the
    // app can ask first.
    static void RequestClose();
    static Event<>& closeRequested();

    // Only web pages (http, https) and store pages (the stores' own market:// and itms-apps://)
    // open; anything else is refused with a warning. Every URL opened is recorded; desktop runs
    // pass it to xdg-open as one argument, without a shell.
    static void OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    static const std::vector<std::string>& OpenedUrls() { return _openedUrls; }

    // Foreground state. At launch the engine tells the components present then that the app has
    // focus and is not paused; afterwards a notification goes out only when the state changes.
    static void SendLaunchNotifications();
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    static bool isFocused() { return _focused; }
    static bool isPaused() { return _paused; }

    // Raised by the device layer when the system runs low on memory.
    static Event<>& lowMemory();
    static void RaiseLowMemory();

    static void Reset();

private:
    static inline int _targetFrameRate = -1;
    static inline bool _quitRequested = false;
    static inline bool _kiosk = false;
    static inline std::vector<std::string> _openedUrls;
    static inline bool _focused = true;
    static inline bool _paused = false;
};

}  // namespace Engine
