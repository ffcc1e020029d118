#pragma once
// Engine clocks. Game time follows the time scale; unscaled ("real") time does not. In headless
// runs both advance by the fixed step, so a run is reproducible.
#include <atomic>
#include <cstdint>

namespace Engine {

class Time {
public:
    static float time() { return static_cast<float>(_time); }
    static float deltaTime() { return _deltaTime; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    // Seconds since the app started, unaffected by the time scale.
    static float realtimeSinceStartup() { return static_cast<float>(_unscaledTime); }
    // The clocks at full precision. They are kept in double so that hours of simulated play
    // do not drift; timers compare against these.
    static double timeAsDouble() { return _time; }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    // The unscaled clock as last published by the main thread: safe to read on any thread.
    static double unscaledTimeFromAnyThread() { return _publishedUnscaledTime.load(std::memory_order_relaxed); }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float v) { _fixedDeltaTime = v; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float v) { _timeScale = v < 0 ? 0 : v; }
    static int64_t frameCount() { return _frameCount; }

    // Called by the engine loop once per frame.
    static void Advance(float unscaledDelta);
    static void Reset();

private:
    static inline double _time = 0, _unscaledTime = 0;
    static inline float _deltaTime = 0, _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f, _timeScale = 1;
    static inline int64_t _frameCount = 0;
    static inline std::atomic<double> _publishedUnscaledTime{0};
};

}  // namespace Engine
