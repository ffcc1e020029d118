/*
 * Keeps the app's process-wide state in statics and turns changes to it into notifications. Focus
 * and pause changes travel through World to the components, while low memory and close requests
 * are raised on events held here. The settings take their version and identifier from the app's
 * description, so Describe writes to both stores and Reset rebuilds one from the other. Quitting
 * only sets a flag; nothing here ends the process.
 */
#include "platform/device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/World.h"

extern char** environ;

namespace Engine {

namespace {
AppDescription& DescriptionStore() {
    static AppDescription description;
    return description;
}
}  // namespace

// The settings may already have been built from the neutral description, so the two fields they
// share with it are copied again; the other settings keep their values. A version or identifier
// set earlier is overwritten. Both are read from the store because the parameter has been moved
// from.
void Application::Describe(AppDescription description) {
    DescriptionStore() = std::move(description);
    Settings().identifier = DescriptionStore().identifier;
    Settings().version = DescriptionStore().version;
}

const AppDescription& Application::Description() { return DescriptionStore(); }

DeviceSettings& Application::Settings() {
    static DeviceSettings settings{.version = DescriptionStore().version, .identifier = DescriptionStore().identifier};
    return settings;
}

void Application::DetectSystemLanguage() {
    // A value that maps to Unknown does not end the search, the next variable is tried. When none
    // maps, the setting keeps the language it had.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        SystemLanguage l = SystemLanguageFromLocale(value);
        if (l != SystemLanguage::Unknown) {
            Settings().systemLanguage = l;
            return;
        }
    }
}

void Application::Quit() { _quitRequested = true; }

void Application::SetKiosk(bool on) {
    if (on == _kiosk) return;
    _kiosk = on;
    Log::Info(on ? "[Application] kiosk mode on" : "[Application] kiosk mode off");
}

Event<>& Application::closeRequested() {
    static Event<> e;
    return e;
}

void Application::RequestClose() {
    if (!_kiosk) {
        Log::Info("[Application] close requested");
        Quit();
        return;
    }
    if (!closeRequested().HasSubscribers()) {
        Log::Info("[Application] kiosk mode: close requested where nothing asks first; staying open");
        return;
    }
    Log::Info("[Application] kiosk mode: close requested; asking first");
    closeRequested().Invoke();
}

bool Application::IsOpenableUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://") || starts("market://") || starts("itms-apps://"))) return false;
    if (url.find("://") + 3 >= url.size()) return false;  // a scheme with no page
    // Read as unsigned, since the bytes of UTF-8 text could be negative as plain char and would
    // then count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

void Application::OpenURL(const std::string& url) {
    // Refused in every run, headless too, so that a test sees what a phone would open.
    if (!IsOpenableUrl(url)) {
        Log::Warning("[Application.OpenURL] refused to open a page that is not a web or store link");
        return;
    }
    // Recorded before the setting is checked, so the list also holds pages that were never handed
    // to the desktop.
    _openedUrls.push_back(url);
    Log::Info("[Application.OpenURL] " + url);
    if (!Settings().openUrlsForReal) return;
    // The URL is one argument of the opener; no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("[Application.OpenURL] no desktop opener (xdg-open) found");
        return;
    }
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

void Application::SendLaunchNotifications() {
    // Set and sent directly: SetFocused(true) would return early, as these fields already start
    // out focused and not paused.
    _focused = true;
    _paused = false;
    World::Get().SendApplicationFocus(true);
    World::Get().SendApplicationPause(false);
}

void Application::SetFocused(bool focused) {
    if (focused == _focused) return;
    // Stored before sending, so a handler that asks isFocused() reads the new state.
    _focused = focused;
    World::Get().SendApplicationFocus(focused);
}

void Application::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    World::Get().SendApplicationPause(paused);
}

Event<>& Application::lowMemory() {
    static Event<> e;
    return e;
}

void Application::RaiseLowMemory() {
    Log::Warning("[Application] low memory");
    lowMemory().Invoke();
}

void Application::Reset() {
    // The description outlives a reset. The subscribers do not: both events are cleared below, so
    // listeners must subscribe again.
    Settings() = DeviceSettings{.version = Description().version, .identifier = Description().identifier};
    _targetFrameRate = -1;
    _focused = true;
    _paused = false;
    _quitRequested = false;
    _kiosk = false;
    _openedUrls.clear();
    lowMemory().Clear();
    closeRequested().Clear();
}

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace Engine
