#pragma once
// A watchdog of the main thread: a thread of its own that notices when the main thread has not
// finished a frame for `limitSeconds` of wall time and reports that freeze once, with how long
// it has lasted and what the main thread was doing. When frames come again it says how long
// the freeze lasted; the next freeze is reported again.
//
// The main thread tells it where it is (FrameBegan, Phase, FrameFinished); these are a few
// atomic stores. Reports are made on the watchdog thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Android {

class AnrWatchdog {
public:
    struct Settings {
        double limitSeconds = 5;
        double pollSeconds = 0.05;  // how often the watchdog looks
    };
    using Reporter = std::function<void(const std::string& text)>;

    // `onFreeze` gets the description of a freeze (on the watchdog thread), `onDebug` diagnostic
    // lines (the end of a freeze is told by the first frame that finishes after it, on the main
    // thread).
    AnrWatchdog(Reporter onFreeze, Reporter onDebug);
    ~AnrWatchdog();
    AnrWatchdog(const AnrWatchdog&) = delete;
    AnrWatchdog& operator=(const AnrWatchdog&) = delete;

    // Starts the thread; when it already runs, only the settings change. The freeze clock
    // starts now.
    void Start(Settings settings);
    // Stops and joins the thread.
    void Stop();
    bool IsRunning() const;

    // Main thread. `phase` must be a string literal (it is read from the other thread).
    void FrameBegan(int64_t frame);
    void Phase(const char* phase);
    void FrameFinished();

    // Freezes reported since Start.
    int Reports() const { return _reports.load(); }

private:
    void Run();
    std::string Describe(double blockedSeconds) const;

    Reporter _onFreeze, _onDebug;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _thread;
    bool _stopRequested = false;
    Settings _settings;

    std::atomic<int64_t> _lastBeatNs{0};
    std::atomic<int64_t> _frame{0};
    std::atomic<const char*> _phase{"starting"};
    std::atomic<int> _reports{0};
    // When the reported freeze began (0: none to tell the end of).
    std::atomic<int64_t> _reportedSinceNs{0};
};

}  // namespace Engine::Android
