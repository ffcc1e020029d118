#pragma once
// The device's local date and time. The user may set it, and daylight saving moves it, at any
// moment, so it only ever tells what day and hour it is: durations are measured on the engine's
// real-time clock (Time::unscaledTimeAsDouble), which nothing can turn back.
namespace Engine {

class LocalClock {
public:
    // Seconds since 1970-01-01 00:00 in local time.
    static double Now();
    // Moves the clock as a change in the device's settings would (tests, scripted runs).
    static void Shift(double seconds) { _shift += seconds; }
    static void Reset() { _shift = 0; }

private:
    static inline double _shift = 0;
};

}  // namespace Engine
