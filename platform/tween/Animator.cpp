/*
 * Plays keyframe clips as the states of a controller and moves between states on named triggers.
 * On each frame Update calls Advance, which takes at most one transition, moves _time forward,
 * writes the track values and then fires the events that were crossed. State changes go through
 * Enter, which sets the state, its name and its time together. _state is a raw pointer into the
 * controller's states vector, so that vector must not change while an animator uses it. Event
 * handlers run in the middle of this work and may switch state, so _state is compared again after
 * they return.
 */
#include "platform/tween/Animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Engine {

// Times outside the keys give the first or last value. Between two keys the value is linear: with
// keys (0, 0) and (0.5, 1), time 0.2 gives f = 0.4 and so 0.4. Keys must be sorted by time;
// ClipFromJson sorts them, but clips built in code must do it themselves.
float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly inside the key range, so next is neither begin
    // nor end and next - 1 exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.f;
    return prev->value + (next->value - prev->value) * f;
}

// Names are compared in order, so the first of two states with the same name wins. The result
// points into states and is invalid once that vector grows.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

namespace {

// Fields read with value() fall back to a default when absent, while those read with at() throw
// when absent. A field of the wrong type throws too. FromJson catches these exceptions.
std::shared_ptr<AnimationClip> ClipFromJson(const nlohmann::json& j, const std::string& fallbackName) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", fallbackName);
    // A negative length becomes 0, which Advance and normalizedTime handle as a clip with nothing
    // to play.
    clip->length = std::max(0.f, j.value("length", 0.f));
    clip->loop = j.value("loop", false);
    for (const auto& t : j.value("tracks", nlohmann::json::array())) {
        AnimationTrack track;
        track.property = t.at("property").get<std::string>();
        track.path = t.value("path", "");
        for (const auto& k : t.at("keys")) track.keys.push_back({k.at(0).get<float>(), k.at(1).get<float>()});
        // Sample does a binary search, so the order of keys in the text must not matter.
        std::sort(track.keys.begin(), track.keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
        clip->tracks.push_back(std::move(track));
    }
    for (const auto& e : j.value("events", nlohmann::json::array()))
        clip->events.push_back({e.at("time").get<float>(), e.at("function").get<std::string>()});
    std::sort(clip->events.begin(), clip->events.end(), [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    return clip;
}

}  // namespace

// Parsing runs with exceptions off, so broken syntax shows up as a discarded value. Missing or
// mistyped fields throw later, inside the try block. Both end in a warning and null, so a
// half-filled controller never reaches the caller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, const std::string& name) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("[Animator] unreadable controller '" + name + "'");
        return nullptr;
    }
    try {
        auto c = std::make_shared<AnimatorController>();
        c->name = name;
        for (const auto& s : j.at("states")) {
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            state.speed = s.value("speed", 1.f);
            state.next = s.value("next", "");
            state.clip = ClipFromJson(s.value("clip", nlohmann::json::object()), state.name);
            c->states.push_back(std::move(state));
        }
        for (const auto& t : j.value("transitions", nlohmann::json::array()))
            c->transitions.push_back({t.value("from", "*"), t.at("trigger").get<std::string>(), t.at("to").get<std::string>()});
        // Without a "default" entry the first state is used. With no states the name is empty,
        // FindState returns null and the animator has no current state.
        c->defaultState = j.value("default", c->states.empty() ? std::string() : c->states.front().name);
        return c;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("[Animator] bad controller '" + name + "': " + e.what());
        return nullptr;
    }
}

// Only file is opened; path serves as the controller's name and appears in the warnings.
std::shared_ptr<AnimatorController> AnimatorController::LoadResource(const std::string& path, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("[Animator] cannot read controller '" + path + "'");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path);
}

// Replacing _controller may free the old one while _state still points into it, so nothing may
// read _state until Enter has set it again. A null controller or an unknown default state leaves
// the animator without a state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _triggers.clear();
    Enter(_controller ? _controller->FindState(_controller->defaultState) : nullptr, 0);
}

// A trigger is stored once however often it is set, so two calls before the next Advance cause one
// transition.
void Animator::SetTrigger(const std::string& trigger) {
    if (!IsTriggerSet(trigger)) _triggers.push_back(trigger);
}
void Animator::ResetTrigger(const std::string& trigger) { std::erase(_triggers, trigger); }
bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(_triggers.begin(), _triggers.end(), trigger) != _triggers.end();
}

// An unknown name leaves the current state running. normalizedTime is a share of the clip: 0.5 in
// a 2 second clip starts at 1 second.
void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("[Animator] no state '" + state + "' on " + gameObject().name());
        return;
    }
    Enter(s, normalizedTime);
}

// A 2 second clip with state speed 2 and animator speed 0.5 has rate 1 and lasts 2 seconds. Rate 0
// returns 0 instead of dividing by it.
float Animator::GetCurrentStateLength() const {
    if (!_state || !_state->clip) return 0;
    float rate = std::fabs(_state->speed * speed);
    return rate > 0 ? _state->clip->length / rate : 0;
}

// A state with no clip or a zero-length one counts as finished (1), and no state at all gives 0.
float Animator::normalizedTime() const {
    if (!_state || !_state->clip || _state->clip->length <= 0) return _state ? 1.f : 0.f;
    return _time / _state->clip->length;
}

void Animator::AddEventHandler(const std::string& function, std::function<void()> handler) {
    _handlers[function] = std::move(handler);
}
// ApplyTracks tests the built-in names first, so a setter bound to a name such as "scale" is not
// called.
void Animator::BindProperty(const std::string& property, std::function<void(float)> setter) {
    _properties[property] = std::move(setter);
}

// Like a freshly shown object, a re-enabled animator starts over in its default state, and a
// disabled one forgets its triggers.
void Animator::OnEnable() {
    if (_controller) Enter(_controller->FindState(_controller->defaultState), 0);
}
void Animator::OnDisable() { _triggers.clear(); }

void Animator::Update() { Advance((realTime ? Time::unscaledDeltaTime() : Time::deltaTime())); }

// State, name and time are set before the events fire, because a handler may read them or call
// Play and come back into this method.
void Animator::Enter(const AnimatorState* state, float normalizedTime) {
    _state = state;
    _stateName = state ? state->name : std::string();
    _time = (state && state->clip) ? normalizedTime * state->clip->length : 0;
    if (state && state->clip) {
        ApplyTracks(_time);
        // The lower bound is exclusive, so -1 lets time 0 through. Entering partway into a clip
        // skips the events before that point.
        if (_time <= 0) FireEvents(-1, 0);  // events at time 0 fire on entry
    }
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    // Triggers: the first transition from here (or from any state) whose trigger is set.
    for (const auto& t : _controller->transitions) {
        bool fromHere = t.from.empty() || t.from == "*" || t.from == _stateName;
        if (!fromHere || !IsTriggerSet(t.trigger)) continue;
        // When the target state does not exist, the trigger stays set and the later transitions
        // are still tried.
        const AnimatorState* to = _controller->FindState(t.to);
        if (!to) continue;
        // Cleared before Enter, so that a handler run on entry can set the same trigger again
        // without losing it.
        ResetTrigger(t.trigger);
        Enter(to, 0);
        // Leaving the loop at once also matters because a handler may have replaced the controller
        // whose transitions are being walked. The full step below then counts towards the new
        // state.
        break;
    }
    if (!_state || !_state->clip) return;
    const AnimationClip& clip = *_state->clip;
    float step = seconds * speed * _state->speed;
    // A stopped clock or a zero or negative speed leaves the clip where it is; clips do not run
    // backwards.
    if (step <= 0) return;
    const AnimatorState* was = _state;
    float before = _time;
    float after = _time + step;
    // The length check keeps the loop below from subtracting 0 forever. With length 1, time 0.75
    // and step 1.5, it fires (0.75, 1], then (-1, 1], and ends at 0.25 after firing (-1, 0.25].
    if (clip.loop && clip.length > 0) {
        // Fire the events of every pass crossed, then wrap (time-0 events start each pass).
        while (after >= clip.length) {
            FireEvents(before, clip.length);
            if (_state != was || !IsAlive()) return;
            after -= clip.length;
            before = -1;
        }
        _time = after;
        ApplyTracks(_time);
        FireEvents(before, _time);
        return;
    }
    // Once the time is held at the end, later calls pass an empty range to FireEvents, so the last
    // events do not repeat.
    _time = std::min(after, clip.length);
    ApplyTracks(_time);
    FireEvents(before, _time);
    // A state chosen by a handler takes precedence over next.
    if (_state != was) return;
    if (_time >= clip.length && !_state->next.empty()) {
        // Time left over from the step is dropped: with 0.04 seconds to go and a step of 0.1, the
        // next state still starts at 0.
        if (const AnimatorState* next = _controller->FindState(_state->next)) Enter(next, 0);
    }
}

// The caller must have checked that _state and its clip exist. Each built-in vector property is
// read, changed on its own axes and written back, so the other axes keep their values. Tracks
// whose child is not found, or whose name has no setter, are skipped.
void Animator::ApplyTracks(float time) {
    for (const auto& track : _state->clip->tracks) {
        Transform* t = &transform();
        if (!track.path.empty()) t = t->Find(track.path);
        if (!t) continue;
        float v = track.Sample(time);
        const std::string& p = track.property;
        if (p == "position.x") { Vector3 q = t->localPosition(); q.x = v; t->SetLocalPosition(q); }
        else if (p == "position.y") { Vector3 q = t->localPosition(); q.y = v; t->SetLocalPosition(q); }
        else if (p == "scale") { Vector3 s = t->localScale(); s.x = v; s.y = v; t->SetLocalScale(s); }
        else if (p == "scale.x") { Vector3 s = t->localScale(); s.x = v; t->SetLocalScale(s); }
        else if (p == "scale.y") { Vector3 s = t->localScale(); s.y = v; t->SetLocalScale(s); }
        else if (p == "rotation") t->SetLocalRotation(v);
        else if (auto it = _properties.find(p); it != _properties.end() && it->second) it->second(v);
    }
}

// Events with from < time <= to, in time order.
void Animator::FireEvents(float from, float to) {
    const AnimatorState* state = _state;
    auto clip = state->clip;  // keeps the clip alive if a handler swaps the controller
    for (const auto& e : clip->events) {
        // The open lower end lets successive steps share a boundary without repeating an event:
        // one at 0.5 fires in (0.4, 0.5] and not in (0.5, 0.6].
        if (e.time <= from || e.time > to) continue;
        if (auto it = _handlers.find(e.function); it != _handlers.end() && it->second) it->second();
        onAnimationEvent.Invoke(e.function);
        // Events still to come belong to the state that was left, so they are dropped.
        if (_state != state || !IsAlive()) return;
    }
}

}  // namespace Engine
