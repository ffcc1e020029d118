/*
 * Turns texts such as "12.5:online:carrier" into timed device events and plays them back as game
 * time passes. ParseDeviceEvent reads one text, and ReadDeviceEvents applies it to the settings'
 * list, dropping bad entries with a warning. DeviceEventScript sorts the events once; RunDue then
 * moves an index through them, and Raise turns each into calls on Application, Input or
 * LocalClock, or blocks the thread for a stall. The script also remembers the last usable network,
 * so that going online without an argument can restore it.
 */
#include "platform/device/DeviceEvents.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/device/LocalClock.h"
#include "platform/json/JsonReader.h"

namespace Engine {

namespace {

// The error texts in ParseDeviceEvent spell these limits out as 3600 and a day, so change both
// together.
constexpr float MAX_STALL_SECONDS = 3600;
constexpr float MAX_CLOCK_SECONDS = 86400;

struct KindName {
    DeviceEventKind kind;
    const char* name;
};
// One table serves parsing, printing and the list of kinds in error texts. A kind without a row
// here cannot be parsed and prints as "?".
constexpr KindName KIND_NAMES[] = {
    {DeviceEventKind::Offline, "offline"},     {DeviceEventKind::Online, "online"}, {DeviceEventKind::Pause, "pause"},
    {DeviceEventKind::Resume, "resume"},       {DeviceEventKind::FocusLost, "focus-lost"}, {DeviceEventKind::Focus, "focus"},
    {DeviceEventKind::LowMemory, "lowmemory"}, {DeviceEventKind::Back, "back"},     {DeviceEventKind::Stall, "stall"},
    {DeviceEventKind::Clock, "clock"},
    {DeviceEventKind::Close, "close"},
};

const char* NameOf(DeviceEventKind kind) {
    for (const auto& k : KIND_NAMES)
        if (k.kind == kind) return k.name;
    return "?";
}

std::string KindList() {
    std::string out;
    for (const auto& k : KIND_NAMES) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

// The whole text must be a number: for "5s" from_chars stops at the s, so the end check fails. It
// also accepts "inf" and "nan", hence isfinite. On failure `out` may already have been written.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string Seconds(float s) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, s);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(s);
}

}  // namespace

bool ParseGameSeconds(std::string_view text, float& out) {
    // Parsed into a local so that `out` stays untouched when the text is refused.
    float value = 0;
    if (!ParseFloat(text, value) || value < 0) return false;
    out = value;
    return true;
}

// Writes the syntax that ParseDeviceEvent reads: a move to the carrier network at 2.5 seconds
// gives "2.5:online:carrier", and without a chosen network just "2.5:online".
std::string DeviceEvent::ToString() const {
    std::string out = Seconds(seconds) + ":" + NameOf(kind);
    if (kind == DeviceEventKind::Online && reachability)
        out += *reachability == NetworkReachability::ReachableViaCarrierDataNetwork ? ":carrier" : ":lan";
    if (kind == DeviceEventKind::Stall) out += ":" + Seconds(stallSeconds);
    if (kind == DeviceEventKind::Clock) out += ":" + Seconds(clockSeconds);
    return out;
}

std::optional<DeviceEvent> ParseDeviceEvent(std::string_view text, std::string& error) {
    const std::string quoted = "'" + std::string(text) + "'";
    auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = "--event needs SECONDS:KIND[:ARG], not " + quoted;
        return std::nullopt;
    }
    DeviceEvent event;
    if (!ParseGameSeconds(text.substr(0, colon), event.seconds)) {
        error = "--event " + quoted + ": the time must be a number of game seconds, at least 0";
        return std::nullopt;
    }
    std::string_view rest = text.substr(colon + 1);
    std::string_view kindName = rest, arg;
    bool hasArg = false;
    // Only the first colon splits, so "5:stall:1:2" has the argument "1:2", which then fails as a
    // number. hasArg tells a missing argument from an empty one: "5:pause" is accepted, "5:pause:"
    // is refused.
    if (auto c = rest.find(':'); c != std::string_view::npos) {
        kindName = rest.substr(0, c);
        arg = rest.substr(c + 1);
        hasArg = true;
    }
    auto known = std::find_if(std::begin(KIND_NAMES), std::end(KIND_NAMES), [&](const KindName& k) { return kindName == k.name; });
    if (known == std::end(KIND_NAMES)) {
        error = "--event " + quoted + ": unknown kind '" + std::string(kindName) + "' (kinds: " + KindList() + ")";
        return std::nullopt;
    }
    event.kind = known->kind;
    switch (event.kind) {
        case DeviceEventKind::Online:
            // Without an argument reachability stays empty, and Raise falls back to the network
            // remembered by the script.
            if (!hasArg) break;
            if (arg == "lan") event.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
            else if (arg == "carrier") event.reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
            else {
                error = "--event " + quoted + ": online takes lan or carrier";
                return std::nullopt;
            }
            break;
        case DeviceEventKind::Stall:
            if (!hasArg || !ParseFloat(arg, event.stallSeconds) || event.stallSeconds <= 0 || event.stallSeconds > MAX_STALL_SECONDS) {
                error = "--event " + quoted + ": stall needs the wall seconds to block, more than 0 and at most 3600 (stall:S)";
                return std::nullopt;
            }
            break;
        case DeviceEventKind::Clock:
            // The sign is allowed, so "clock:-3600" passes, and so does zero; 86401 is refused in
            // either direction.
            if (!hasArg || !ParseFloat(arg, event.clockSeconds) || std::fabs(event.clockSeconds) > MAX_CLOCK_SECONDS) {
                error = "--event " + quoted + ": clock needs the seconds the local time moves by, at most a day either way (clock:S)";
                return std::nullopt;
            }
            break;
        default:
            if (hasArg) {
                error = "--event " + quoted + ": " + known->name + " takes no argument";
                return std::nullopt;
            }
    }
    return event;
}

std::vector<DeviceEvent> ReadDeviceEvents(const Json::Value& settingsRoot, const std::string& subject) {
    Json::Reading reading(subject);
    const Json::Value list = settingsRoot["events"];
    // Having no list is normal and gives no warning; a value of another type is reported and
    // yields no events.
    if (list.IsMissing()) return {};
    if (!list.IsArray()) {
        reading.WrongType("events", list, "a list");
        return {};
    }
    std::vector<DeviceEvent> events;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = "events[" + std::to_string(i) + "]";
        std::string error;
        auto text = list[i].Text();
        if (!text)
            reading.WrongType(path, list[i], "a text", "skipped");
        else if (auto event = ParseDeviceEvent(*text, error))
            events.push_back(*event);
        else
            reading.Warn(path, "is not an event (" + error + ")", "skipped");
    }
    return events;
}

DeviceEventScript::DeviceEventScript(std::vector<DeviceEvent> events) : _events(std::move(events)) {
    // RunDue stops at the first event that is not yet due, so it relies on this order. The sort is
    // stable so that events with equal times run as listed: offline then online, both at 5, ends
    // online.
    std::stable_sort(_events.begin(), _events.end(), [](const DeviceEvent& a, const DeviceEvent& b) { return a.seconds < b.seconds; });
    // When the app starts offline there is no network to remember, so _reachableAs keeps its
    // initial value.
    if (Application::internetReachability() != NetworkReachability::NotReachable) _reachableAs = Application::internetReachability();
}

// A jump in time raises every event it passed, in order, within one call. _next moves on before
// Raise runs, so an event is not raised twice. With the tolerance, an event at 2 is already due at
// 1.99995.
void DeviceEventScript::RunDue(double gameSeconds) {
    // The same tolerance as the end of a run, so an event at the last frame's time still happens.
    while (_next < _events.size() && gameSeconds + 1e-4 >= _events[_next].seconds) Raise(_events[_next++]);
}

void DeviceEventScript::Raise(const DeviceEvent& event) {
    Log::Info("[Device] event " + event.ToString());
    switch (event.kind) {
        case DeviceEventKind::Offline:
            // The check keeps a second offline in a row from overwriting the remembered network:
            // carrier, offline, offline, online ends on carrier.
            if (Application::internetReachability() != NetworkReachability::NotReachable) _reachableAs = Application::internetReachability();
            Application::SetInternetReachability(NetworkReachability::NotReachable);
            break;
        case DeviceEventKind::Online:
            Application::SetInternetReachability(event.reachability.value_or(_reachableAs));
            break;
        // Leaving for the background takes the focus first; coming back gives it back last.
        case DeviceEventKind::Pause:
            // SetFocused ignores an unchanged state, so a pause that follows focus-lost sends only
            // the pause notification.
            Application::SetFocused(false);
            Application::SetPaused(true);
            break;
        case DeviceEventKind::Resume:
            Application::SetPaused(false);
            Application::SetFocused(true);
            break;
        case DeviceEventKind::FocusLost: Application::SetFocused(false); break;
        case DeviceEventKind::Focus: Application::SetFocused(true); break;
        case DeviceEventKind::LowMemory: Application::RaiseLowMemory(); break;
        case DeviceEventKind::Back:
            // Down and up before the next frame: that frame sees one press.
            Input::FeedKey(KeyCode::Escape, true);
            Input::FeedKey(KeyCode::Escape, false);
            break;
        case DeviceEventKind::Stall:
            // Blocks the calling thread, so later due events and the rest of the frame wait until
            // it ends.
            std::this_thread::sleep_for(std::chrono::duration<double>(event.stallSeconds));
            break;
        case DeviceEventKind::Clock: LocalClock::Shift(event.clockSeconds); break;
        case DeviceEventKind::Close: Application::RequestClose(); break;
    }
}

}  // namespace Engine
