#pragma once
// A behaviour attached to a game object. The engine calls the lifecycle steps below; a derived
// class overrides those it needs (only the most derived override runs, as usual for virtuals).
//
// Order within a frame: pending Start, FixedUpdate (per physics step), Update, sequences,
// delayed calls, LateUpdate, rendering, end-of-frame sequences, destruction, scene loads. The
// engine modules do their work between these steps (see FramePhase in Module.h): physics after
// each FixedUpdate, tweens before LateUpdate, audio clocks and background loads at the end.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentIndex.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {

class GameObject;
class Transform;
template <class T> class ComponentsOfType;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Timed sequences owned by this component: stopped when its object is deactivated or
    // destroyed. Starting runs the sequence at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Delayed call by name; cancelled when this component is destroyed.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Shortcuts to the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    GameObject* _gameObject = nullptr;
    ComponentTypes::ClassInfo* _class = nullptr;  // set when added to an object
    uint64_t _order = 0;                           // when it was added, among all components
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool _destroying = false;
    friend class GameObject;
    friend class World;
    template <class T> friend class ComponentsOfType;
    friend class ComponentTypes::Registry;
};

}  // namespace Engine
