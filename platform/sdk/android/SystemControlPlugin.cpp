/*
 * Runs a freeze watchdog on behalf of Java calls and feeds it from the engine's frame phases.
 * Create makes the watchdog and binds it to a receiver name, Start gives it limits read at that
 * moment, and the module's hooks then report each frame's progress to it. Both sides share one
 * Plugin object, whose watchdog is null until create and again after the class reset.
 */
#include "platform/sdk/android/SystemControlPlugin.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/android/AnrWatchdog.h"
#include "platform/sdk/android/JavaClasses.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Android {

namespace {

constexpr const char* SECTION = "android";

struct Plugin {
    std::unique_ptr<AnrWatchdog> watchdog;
    // Written on the main thread while the watchdog is stopped, read by its reports.
    std::string receiver;
};
Plugin& P() {
    static Plugin p;
    return p;
}

// Each setting passes its struct default as the fallback.
AnrWatchdog::Settings SettingsFromBehaviour() {
    AnrWatchdog::Settings s;
    s.limitSeconds = Sdk::BehaviourNumber(SECTION, "watchdogSeconds", s.limitSeconds);
    s.pollSeconds = Sdk::BehaviourNumber(SECTION, "watchdogPollSeconds", s.pollSeconds);
    return s;
}

// One decimal is enough for the message: 5 becomes "5.0 s".
std::string SecondsText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", seconds);
    return buffer;
}

void Stop() {
    if (P().watchdog) P().watchdog->Stop();
}

JavaValue Create(const JavaArgs& args) {
    Plugin& p = P();
    // Stopped before the receiver changes and the old watchdog is replaced, since its reports may
    // come from another thread.
    Stop();
    p.receiver = AsString(args.empty() ? JavaValue{} : args[0]);
    // Reports are posted from the watchdog thread; the receiver name is fixed while it runs.
    const std::string receiver = p.receiver;
    // The callbacks hold their own copy of the name, so they never read the shared Plugin.
    p.watchdog = std::make_unique<AnrWatchdog>([receiver](const std::string& text) { SendMessage(receiver, "ANRDetected", text); },
                                               [receiver](const std::string& text) { SendMessage(receiver, "DebugFromJava", text); });
    SendMessage(receiver, "DebugFromJava", "watchdog created");
    return {};
}

JavaValue Start(const JavaArgs&) {
    Plugin& p = P();
    if (!p.watchdog) {
        Log::Error("[Android] SystemControlQFN.start before create");
        return {};
    }
    // Read before Start, which would change the answer; a repeated start sends no second message.
    const bool wasRunning = p.watchdog->IsRunning();
    AnrWatchdog::Settings settings = SettingsFromBehaviour();
    p.watchdog->Start(settings);
    if (!wasRunning)
        SendMessage(p.receiver, "DebugFromJava", "watchdog started: a frame must finish every " + SecondsText(settings.limitSeconds));
    return {};
}

JavaValue ForceAnr(const JavaArgs&) {
    Plugin& p = P();
    // One second past the limit, so a limit of 5 blocks for 6 seconds; without a watchdog 5 is
    // assumed.
    const double seconds = (p.watchdog ? SettingsFromBehaviour().limitSeconds : 5) + 1;
    if (p.watchdog) p.watchdog->Phase("a freeze forced by forceANR");
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return {};
}

JavaValue StopCall(const JavaArgs&) {
    Stop();
    return {};
}

}  // namespace

// The plug-in keeps ownership: the pointer dies with the next create or class reset.
AnrWatchdog* CurrentWatchdog() { return P().watchdog.get(); }

// The frame's milestones tell the watchdog where the main thread is; the last of them, after
// every other module's end of frame, is the beat that says a frame has finished.
Module WatchdogModule() {
    // Looked up at every hook, because create can replace the watchdog and the class reset
    // destroys it; a stored pointer would dangle. The module's own reset only stops it, so start
    // works again without create.
    auto dog = [] { return P().watchdog.get(); };
    return {.name = "ANR watchdog",
            .frameBegin = [dog] { if (auto* d = dog()) d->FrameBegan(Time::frameCount()); },
            .beforeLateUpdate = [dog] { if (auto* d = dog()) d->Phase("late updates"); },
            .render = [dog] { if (auto* d = dog()) d->Phase("drawing and end-of-frame work (sequences, destruction, scene loads)"); },
            .frameEnd = [dog] { if (auto* d = dog()) d->FrameFinished(); },
            .reset = &Stop};
}

JavaClassDefinition SystemControlPluginClass() {
    JavaClassDefinition d;
    d.statics = {{"create", Create}, {"start", Start}, {"forceANR", ForceAnr}, {"stop", StopCall}};
    // Goes further than the module's reset: the watchdog is destroyed too, and start then needs a
    // new create.
    d.reset = [] {
        Stop();
        P().watchdog.reset();
        P().receiver.clear();
    };
    return d;
}

}  // namespace Engine::Android
