#pragma once
// Small state-machine animator: named states play clips; named triggers move between states;
// clips drive transform properties (or bound custom properties) by keyframes and call named
// animation events at set times. Controllers are built in code or read from JSON:
//
//   { "default": "Idle",
//     "states": [ { "name": "Idle", "clip": { "length": 1, "loop": true } },
//                 { "name": "Open", "next": "Shown",
//                   "clip": { "length": 0.5, "tracks": [ { "property": "scale",
//                             "keys": [[0, 0], [0.5, 1]] } ],
//                             "events": [ { "time": 0.5, "function": "Opened" } ] } },
//                 { "name": "Shown", "clip": { "length": 0 } } ],
//     "transitions": [ { "from": "*", "trigger": "Open", "to": "Open" } ] }
//
// Track properties: "position.x", "position.y" (local), "scale" (uniform x and y), "scale.x",
// "scale.y", "rotation", or any name bound with BindProperty (e.g. "alpha").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Ease.h"

namespace Engine {

struct AnimationKey {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    std::string property;
    std::string path;  // child path from the animator's object; empty = the object itself
    std::vector<AnimationKey> keys;  // by time; values between keys are interpolated linearly
    float Sample(float time) const;
};

struct AnimationEventKey {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string next;  // entered when a non-looping clip ends; empty = hold the last frame
};

struct AnimatorTransition {
    std::string from;  // "*" (or empty) = any state
    std::string trigger;
    std::string to;
};

class AnimatorController {
public:
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".controller.json"};
    static std::shared_ptr<AnimatorController> LoadResource(const std::string& path, const std::string& file);
    // Null (and a warning naming `name`) when the text is not a valid controller.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, const std::string& name);

    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(std::string_view stateName) const;
};

class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    // Sets a trigger; it is used by the next transition from the current state that names it
    // (on the next animator update) and stays set until then or until reset.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    // Jumps to a state.
    void Play(const std::string& state, float normalizedTime = 0);

    const std::string& currentStateName() const { return _stateName; }
    bool IsInState(std::string_view state) const { return _stateName == state; }
    // Seconds of the current state's clip at its speed (and the animator's).
    float GetCurrentStateLength() const;
    // Progress through the current state: 1 = one full pass.
    float normalizedTime() const;

    float speed = 1;
    bool realTime = false;  // unscaled time instead of game time

    // Animation events: the handler bound to the event's function name runs at its time; every
    // event is also raised on onAnimationEvent.
    void AddEventHandler(const std::string& function, std::function<void()> handler);
    Event<const std::string&> onAnimationEvent;
    // Custom property written by tracks with this name.
    void BindProperty(const std::string& property, std::function<void(float)> setter);

    // Advances by `seconds` now (the engine calls it every frame from Update).
    void Advance(float seconds);

    // Enabling restarts the default state; disabling drops pending triggers.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Enter(const AnimatorState* state, float normalizedTime);
    void ApplyTracks(float time);
    void FireEvents(float from, float to);

    std::shared_ptr<const AnimatorController> _controller;
    const AnimatorState* _state = nullptr;
    std::string _stateName;
    float _time = 0;  // seconds into the clip, before looping
    std::vector<std::string> _triggers;
    std::unordered_map<std::string, std::function<void()>> _handlers;
    std::unordered_map<std::string, std::function<void(float)>> _properties;
};

}  // namespace Engine
