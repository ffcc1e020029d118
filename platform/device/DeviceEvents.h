#pragma once
// Device events scripted in game time, so a headless run or a test can go through what a phone
// does to an app: losing and finding the network, going to the background and back, focus
// taken by the system, low memory, the back key and a frozen main thread.
//
//   --event T:KIND[:ARG]     T game seconds (finite, >= 0)
//     offline                the internet becomes unreachable
//     online[:lan|:carrier]  reachable again (by default the way it was before going offline)
//     pause / resume         to the background and back (focus and pause notifications)
//     focus-lost / focus     focus only, as when a system dialog covers the app
//     lowmemory              the system's low-memory warning
//     back                   the back key pressed and released
//     stall:S                the main thread blocks for S wall seconds (0 < S <= 3600)
//     clock:S                the device's date and time moves by S seconds (-1 or +1 day at most),
//                            as a change by hand or daylight saving would move it
//     close                  the window's close button (in kiosk mode it asks first)
//
// A settings file may list them too: { "events": ["30:offline", "45:online"] }.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Application.h"
#include "platform/json/JsonDocument.h"

namespace Engine {

enum class DeviceEventKind { Offline, Online, Pause, Resume, FocusLost, Focus, LowMemory, Back, Stall, Clock, Close };

struct DeviceEvent {
    float seconds = 0;  // game time at which it happens
    DeviceEventKind kind = DeviceEventKind::LowMemory;
    std::optional<NetworkReachability> reachability;  // online: the kind asked for, if any
    float stallSeconds = 0;                           // stall: how long the main thread blocks
    float clockSeconds = 0;                           // clock: how far the local time moves

    // The event as written on the command line, e.g. "30:offline".
    std::string ToString() const;
};

// A number of game seconds as the command line gives it: finite and not negative.
bool ParseGameSeconds(std::string_view text, float& out);

// Parses "T:KIND[:ARG]"; nullopt with `error` naming what is wrong.
std::optional<DeviceEvent> ParseDeviceEvent(std::string_view text, std::string& error);

// The "events" list of a settings document, written as --event takes them. An element that is
// not such a text is skipped with one warning naming it; the others are kept.
std::vector<DeviceEvent> ReadDeviceEvents(const Json::Value& settingsRoot, const std::string& subject);

// Raises the events of a run when game time reaches them, between frames, in time order
// (events at the same time in the order given).
class DeviceEventScript {
public:
    explicit DeviceEventScript(std::vector<DeviceEvent> events = {});

    // Raises every event not yet raised whose time is at or before `gameSeconds`.
    void RunDue(double gameSeconds);
    bool Finished() const { return _next >= _events.size(); }

    // What the device does for one event (also for tests that raise one directly).
    void Raise(const DeviceEvent& event);

private:
    std::vector<DeviceEvent> _events;
    size_t _next = 0;
    NetworkReachability _reachableAs = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Engine
