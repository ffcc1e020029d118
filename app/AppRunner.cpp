/*
 * Takes the app from parsed options to an exit code. Set-up runs in dependency order: log,
 * resources, device settings, preferences, random seed, scenes, then the backend. The loop then
 * advances the world frame by frame, running scripted device events and taking screenshots, until
 * the window closes, the time is up or the app asks to quit. Teardown goes from the world to the
 * log. The code is 0 after a normal run, 2 when set-up refuses and 3 when the backend cannot open.
 */
#include "app/AppRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Backends.h"
#include "app/ResourceFolder.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceEvents.h"
#include "platform/device/DeviceSettingsFile.h"
#include "platform/device/SettingsFile.h"
#include "platform/device/Screen.h"
#include "platform/modules/EngineModules.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/android/AnrWatchdog.h"
#include "platform/sdk/android/SystemControlPlugin.h"
#include "scenes/Scenes.h"

using namespace Engine;

namespace {

// A start that cannot go on: one error line, in the log and on the terminal.
int Refuse(const std::string& text) {
    Log::Error("[App] " + text);
    // Close is called on each refusal, including those that come before the preferences were
    // opened.
    PlayerPrefs::Close();
    Log::CloseFile();
    return 2;
}

std::string SceneNames() {
    std::string names;
    // Tries build indices 0 to 99 and skips those without a name, so gaps do not end the list; a
    // scene at index 100 or above would not be shown.
    for (int index = 0; index < 100; ++index)
        if (std::string name = SceneManager::NameOfBuildIndex(index); !name.empty()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The settings file's events, then the command line's.
std::vector<DeviceEvent> ScriptedEvents(const LaunchOptions& o) {
    std::vector<DeviceEvent> events;
    if (!o.settingsFile.empty()) events = ReadDeviceEvents(SettingsFile::Current()->Root(), SettingsFile::Subject());
    // Only the settings file's events are checked, as the command line's are added afterwards. In
    // a 10 second run an event at 10.5 gets the warning, while one at 10 does not.
    for (const DeviceEvent& e : events)
        if (o.seconds && e.seconds > *o.seconds + 1e-4f)
            Log::Warning("[App] the settings' event " + e.ToString() + " comes after the end of the run; it will not happen");
    events.insert(events.end(), o.events.begin(), o.events.end());
    return events;
}

// A seed that differs from launch to launch, so every fresh start plays a new round order.
uint64_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

int PrintPrefs() {
    for (auto& e : PlayerPrefs::List())
        std::printf("%s\t%s\t%s\n", e.key.c_str(), PlayerPrefs::KindName(e.kind).c_str(), e.text.c_str());
    return 0;
}

}  // namespace

int RunApp(const LaunchOptions& options) {
    LaunchOptions::Current() = options;
    // A reference to the shared options, not a copy: the default settings file assigned below
    // through Current() is seen through o as well.
    const LaunchOptions& o = LaunchOptions::Current();
    if (!o.logFile.empty() && !Log::OpenFile(o.logFile)) std::fprintf(stderr, "balloons: cannot write the log file %s\n", o.logFile.c_str());
    // Headless runs echo only warnings and errors.
    Log::SetMinimumEchoLevel(o.headless ? LogLevel::Warning : LogLevel::Info);
    if (o.settingsFile.empty()) {
        LaunchOptions::Current().settingsFile = LaunchOptions::DefaultSettingsFile();
        if (!o.settingsFile.empty()) Log::Info("[App] settings file " + o.settingsFile);
    }

    std::vector<std::string> tried;
    const std::string resources = FindResourceFolder(o, tried);
    // A folder named by the user is never replaced by a search: if it is missing the run ends
    // here, and the list of tried places is for the automatic search alone.
    if (!o.resourcesDir.empty() && resources.empty()) return Refuse("the resources folder " + o.resourcesDir + " is missing");
    if (resources.empty()) {
        std::string places;
        for (const std::string& t : tried) places += (places.empty() ? "" : ", ") + t;
        return Refuse("no resources folder beside the program (looked at " + places + "); give one with --resources DIR");
    }
    Resources::SetRoot(resources);
    Application::DetectSystemLanguage();
    Application::Settings().openUrlsForReal = !o.headless;
    // Either source can turn kiosk mode on, but a false in the settings file cannot undo the
    // command line's flag.
    bool kiosk = o.kiosk;
    if (!o.settingsFile.empty() && ApplyDeviceSettingsFile(o.settingsFile))  // its "device" section
        kiosk = kiosk || ReadKioskSetting(SettingsFile::Current()->Root(), SettingsFile::Subject()).value_or(false);
    Application::SetKiosk(kiosk);
    // Comes after the settings file has been applied, so the command line's language wins; an
    // unknown name leaves the earlier choice in place.
    if (!o.language.empty()) {
        if (auto l = ParseSystemLanguage(o.language))
            Application::Settings().systemLanguage = *l;
        else
            Log::Warning("[App] unknown language '" + o.language + "'; keeping " + ToString(Application::systemLanguage()));
    }
    Screen::SetSize(o.width, o.height);

    std::string dataDir = o.DataFolder();
    // An unusable folder is logged but does not stop the run.
    if (!PlayerPrefs::Open(dataDir)) Log::Error("[App] settings will not be kept: the data folder " + dataDir + " is not usable");
    if (o.printPrefs) return PrintPrefs();

    // A given seed is used as it is, even 0, since the test is whether the option is present.
    const uint64_t seed = o.seed ? *o.seed : ClockSeed();
    Random::InitState(seed);
    Log::Info("[App] random seed " + std::to_string(seed) + (o.seed ? "" : " (from the clock; --seed " + std::to_string(seed) + " repeats this run)"));
    RegisterEngineModules();
    RegisterAllScenes();
    // Scene names can be checked only after RegisterAllScenes, and the check comes before the
    // backend opens so that a mistyped name brings up no window.
    if (!o.scene.empty() && !SceneManager::HasScene(o.scene))
        return Refuse("there is no scene '" + o.scene + "' (scenes: " + SceneNames() + ")");

    std::unique_ptr<Backend> backend = CreateBackend(o);
    std::string error;
    if (!backend->Open(o, error)) {
        std::fprintf(stderr, "balloons: %s\n", error.c_str());
        PlayerPrefs::Close();
        return 3;
    }
    // A window plays sound on the default device; headless runs stay silent.
    if (!o.headless) Audio::UseDevice();
    Log::Info("[App] start, data folder " + dataDir + ", language " + ToString(Application::systemLanguage()));
    Log::Info("[App] resources " + resources);

    if (!o.scene.empty())
        SceneManager::LoadScene(o.scene);
    else
        SceneManager::LoadScene(0);
    // As an engine does at launch: the first scene's components learn that the app has focus
    // and is not paused.
    Application::SendLaunchNotifications();

    // Scripted device events come between frames: those at 0 before the first one.
    DeviceEventScript events(ScriptedEvents(o));
    // Runs after the first scene is loaded and told of its focus, so events at 0 find its
    // components in place.
    events.RunDue(Time::timeAsDouble());
    std::vector<bool> shotTaken(o.screenshots.size(), false);
    World& world = World::Get();
    // The longest frame in wall time, told at quit: what a stall would cost a player.
    double longestFrame = 0, longestAt = 0;
    for (;;) {
        if (!backend->PumpEvents()) break;
        auto frameStart = std::chrono::steady_clock::now();
        world.Step(backend->NextFrameDelta());
        backend->Present();
        events.RunDue(Time::timeAsDouble());
        // The measured span covers the world step, presenting and the scripted events; saving
        // screenshots comes later and is not counted.
        double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (frame > longestFrame) {
            longestFrame = frame;
            longestAt = Time::timeAsDouble();
        }
        // The small tolerance absorbs float rounding: a shot due at 0.5 is taken on a frame at
        // 0.49995 instead of one frame late.
        for (size_t i = 0; i < o.screenshots.size(); ++i)
            if (!shotTaken[i] && Time::time() + 1e-4f >= o.screenshots[i].seconds) {
                // Marked before saving, so a failed save is not tried again on every later frame.
                shotTaken[i] = true;
                if (backend->SaveScreenshot(o.screenshots[i].file)) Log::Info("[App] screenshot " + o.screenshots[i].file);
            }
        // Tested after the screenshots, so one due exactly at the end of the run is still taken.
        if (o.seconds && Time::time() + 1e-4f >= *o.seconds) break;
        if (Application::IsQuitRequested()) break;
    }

    char longest[96];
    std::snprintf(longest, sizeof longest, "; longest frame %.1f ms at %.1f s", longestFrame * 1000, longestAt);
    Log::Info("[App] quit after " + std::to_string(Time::time()) + " s" + longest);
    // The frames have ended: however long the teardown takes on a busy machine, it is no freeze.
    if (auto* watchdog = Android::CurrentWatchdog()) watchdog->Stop();
    // Components hear of the quit while they still exist; the world is then destroyed with
    // preferences, backend and log still open, so that teardown code can use them. The log closes
    // last to catch whatever the other steps write.
    world.SendApplicationQuit();
    World::Reset();
    PlayerPrefs::Close();
    backend.reset();
    Audio::UseSilence();
    Log::CloseFile();
    return 0;
}
