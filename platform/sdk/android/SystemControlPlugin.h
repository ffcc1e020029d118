#pragma once
// The ANR watchdog plug-in as the app's Java class "SystemControlQFN" would be: static
//   create(receiverObjectName)  makes the watchdog; reports go to that scene object
//   start()                     starts watching the main thread (again: only restarts the clock)
//   forceANR()                  blocks the main thread past the limit, to provoke a report
//   stop()                      stops and joins the watchdog thread
// Reports reach the receiver through the bridge's message mechanism, on the main thread:
// "ANRDetected" with a description of the freeze, "DebugFromJava" with diagnostic text.
//
// Behaviour ("android" section of --sdk): "watchdogSeconds" (5), the freeze limit in wall
// seconds; "watchdogPollSeconds" (0.05).
#include "platform/core/Module.h"

namespace Engine::Android {

class AnrWatchdog;

// The running watchdog, for tests that look at it (null before create).
AnrWatchdog* CurrentWatchdog();
// The watchdog as an engine module: the frame phases feed it, a reset stops its thread.
Module WatchdogModule();

}  // namespace Engine::Android
