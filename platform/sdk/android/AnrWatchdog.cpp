/*
 * Measures the time since the last finished frame on a separate thread and reports when it reaches
 * the limit. The main thread publishes its frame, phase and beat time through atomics, which Run
 * polls. The mutex guards the settings and the stop flag, and is released while Run sleeps or
 * calls the reporter.
 */
#include "platform/sdk/android/AnrWatchdog.h"

#include <chrono>
#include <cstdio>
#include <string_view>

namespace Engine::Android {

namespace {
// A steady clock, so changing the system time neither fakes nor hides a freeze.
int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
constexpr const char* BETWEEN_FRAMES = "between frames";

std::string Seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", s);
    return buffer;
}
}  // namespace

AnrWatchdog::AnrWatchdog(Reporter onFreeze, Reporter onDebug) : _onFreeze(std::move(onFreeze)), _onDebug(std::move(onDebug)) {}

// Destroying a std::thread that is still joinable would terminate the program.
AnrWatchdog::~AnrWatchdog() { Stop(); }

void AnrWatchdog::Start(Settings settings) {
    // Written as a negation so that NaN, like zero and negative values, falls back to the default.
    if (!(settings.limitSeconds > 0)) settings.limitSeconds = 5;
    if (!(settings.pollSeconds > 0)) settings.pollSeconds = 0.05;
    // Set before the thread starts, or the first look would measure from an old beat or from zero.
    _lastBeatNs.store(NowNs());
    _reportedSinceNs.store(0);
    std::lock_guard lock(_mutex);
    _settings = settings;
    if (_thread.joinable()) return;
    _stopRequested = false;
    _reports.store(0);
    _thread = std::thread([this] { Run(); });
}

void AnrWatchdog::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) return;
        _stopRequested = true;
    }
    // Outside the lock, because Run must take the mutex again to leave its wait and finish.
    _wake.notify_all();
    _thread.join();
}

bool AnrWatchdog::IsRunning() const {
    std::lock_guard lock(_mutex);
    return _thread.joinable() && !_stopRequested;
}

void AnrWatchdog::FrameBegan(int64_t frame) {
    _frame.store(frame, std::memory_order_relaxed);
    _phase.store("starts, updates and sequences", std::memory_order_relaxed);
}

void AnrWatchdog::Phase(const char* phase) { _phase.store(phase, std::memory_order_relaxed); }

void AnrWatchdog::FrameFinished() {
    _phase.store(BETWEEN_FRAMES, std::memory_order_relaxed);
    const int64_t now = NowNs();
    _lastBeatNs.store(now, std::memory_order_release);
    // Taking and clearing the value in one step means the end of a freeze is told once.
    const int64_t since = _reportedSinceNs.exchange(0);
    if (since != 0 && _onDebug) _onDebug("the main thread finished a frame again after " + Seconds(static_cast<double>(now - since) * 1e-9));
}

// Called with the mutex held, since it reads _settings. Before the first frame the text says
// "stopped in frame 0 during starting".
std::string AnrWatchdog::Describe(double blockedSeconds) const {
    const std::string frame = std::to_string(_frame.load(std::memory_order_relaxed));
    const char* phase = _phase.load(std::memory_order_relaxed);
    const bool between = std::string_view(phase) == BETWEEN_FRAMES;
    return "the main thread has not finished a frame for " + Seconds(blockedSeconds) + " (limit " + Seconds(_settings.limitSeconds) +
           "); " + (between ? "stopped between frames, after frame " + frame : "stopped in frame " + frame + " during " + phase);
}

void AnrWatchdog::Run() {
    std::unique_lock lock(_mutex);
    bool frozen = false;
    int64_t frozenSince = 0;
    while (!_stopRequested) {
        _wake.wait_for(lock, std::chrono::duration<double>(_settings.pollSeconds));
        if (_stopRequested) break;
        const int64_t beat = _lastBeatNs.load(std::memory_order_acquire);
        const int64_t now = NowNs();
        if (frozen) {
            // One report per freeze: the next comes only after a frame has finished.
            if (beat == frozenSince) continue;
            frozen = false;
        }
        const double blocked = static_cast<double>(now - beat) * 1e-9;
        // With a limit of 5 s and a poll of 0.05 s, a freeze is normally noticed 5 to about 5.05 s
        // after the last beat.
        if (blocked < _settings.limitSeconds) continue;
        frozen = true;
        frozenSince = beat;
        _reports.fetch_add(1);
        // Stored before the reporter runs, so a frame finishing meanwhile can still tell the end.
        _reportedSinceNs.store(beat);
        std::string text = Describe(blocked);
        lock.unlock();
        if (_onFreeze) _onFreeze(text);
        lock.lock();
    }
}

}  // namespace Engine::Android
