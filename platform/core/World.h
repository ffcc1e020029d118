#pragma once
// The running engine: every object, the loaded scenes, sequences, delayed calls, the engine
// modules and the frame loop. One world per process; tests reset it between cases.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentIndex.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Module.h"
#include "platform/core/Scene.h"
#include "platform/core/ScratchPool.h"
#include "platform/routine/Sequence.h"

namespace Engine {

class World {
public:
    static World& Get();
    // Destroys every object and scene, resets the clocks and then every registered module: a
    // fresh engine, for tests and restarts. The modules stay registered.
    static void Reset();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class TTransform> GameObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        GameObject& go = CreateObject(std::move(name), nullptr);
        go.UseTransform<TTransform>();
        if (parent) go.transform().SetParent(parent, false);
        return go;
    }
    // Objects and components go at the end of the frame, as an engine would.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Objects created between Begin and End wake up together when End is reached.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();

    // Every live object in creation order (destroyed ones excluded).
    template <class F> void ForEachObject(F&& f) const {
        PurgeGuard guard(const_cast<World&>(*this));
        for (size_t i = 0; i < _objects.size(); ++i)
            if (!_objects[i]->_destroying) f(*_objects[i]);
    }
    // Components of a type (a base class or an interface matches its derived components), in
    // the order of a walk over the world: objects in creation order, on each object its
    // components in the order they were added. Destroyed components never appear; components of
    // inactive objects only when asked. Each call costs what it returns, not the world's size.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        ComponentTypes::List& list = _registry.ListOf<T>(_objects);
        for (size_t i = 0; i < list.entries.size(); ++i)
            if (Eligible(*list.entries[i].component, includeInactive)) return static_cast<T*>(list.entries[i].as);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&](T& c) { out.push_back(&c); }, includeInactive);
        return out;
    }
    // Visits what FindObjectsOfType returns, in the same order, without building a list. A
    // component destroyed meanwhile is skipped; one added meanwhile is visited if it comes last.
    template <class T, class F> void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        PurgeGuard guard(const_cast<World&>(*this));
        ComponentTypes::List& list = _registry.ListOf<T>(_objects);
        ComponentTypes::Walk walk(list);
        for (size_t i = 0; i < list.entries.size(); ++i)
            if (Eligible(*list.entries[i].component, includeInactive)) f(*static_cast<T*>(list.entries[i].as));
    }
    // Moves whenever a component of type T is added or freed (not when one is switched on or
    // off): code that keeps something built from the components of a type can tell it is stale.
    template <class T> uint64_t ObjectsOfTypeVersion() const { return _registry.ListOf<T>(_objects).version; }
    // An active object with this name.
    GameObject* Find(const std::string& name) const;

    // One frame of the engine: time advances by `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    bool InFrame() const { return _inFrame; }

    SequenceScheduler& Sequences() { return _sequences; }

    // The engine modules (tweens, audio, physics, scene loading, stand-ins...), registered once
    // in an explicit order; see Module.h.
    ModuleList& Modules() { return _modules; }

    // Events raised at the same points as the module phases, right after the modules' work.
    Event<> onFrameBegin;   // before Start steps
    Event<> onFixedStep;    // once per fixed step, after FixedUpdate
    Event<> onBeforeLateUpdate;
    Event<> onRender;       // after LateUpdate
    Event<> onFrameEnd;     // after destruction and scene loads

    // Application-wide notifications.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Scenes.
    Scene& PersistentScene();
    Scene* ActiveScene() const { return _activeScene; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    Scene& CreateScene(const std::string& name, int buildIndex);
    void UnloadScene(Scene& scene);
    void SetActiveScene(Scene& scene);
    std::vector<GameObject*> RootObjectsOf(const Scene& scene) const;

    // Delayed calls by name (Component::Invoke).
    void AddInvoke(Component& owner, const std::string& name, float delay, std::function<void()> call);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    // Deferred work for the end of this frame (scene loads use it).
    void AtEndOfFrame(std::function<void()> work) { _endOfFrameWork.push_back(std::move(work)); }

    size_t ObjectCount() const { return _objects.size(); }

    // Moves whenever the shape of the world changes: an object is activated, deactivated,
    // reparented, reordered among its siblings or destroyed, a component is added, enabled,
    // disabled or destroyed. Not moved by transforms moving. Caches of who is under whom
    // (parent canvases, the sorted canvases, hover targets) compare it.
    uint64_t StructureStamp() const { return _structureStamp; }
    void StructureChanged() { ++_structureStamp; }

    // Internal: component lifecycle plumbing used by GameObject and Component.
    void OnComponentAttached(Component& c);
    void OnObjectActivated(GameObject& go);
    void OnObjectDeactivated(GameObject& go);
    void OnComponentEnabled(Component& c, bool enabled);

private:
    // While engine code walks objects or runs the user code it calls, objects destroyed meanwhile
    // are notified and read as dead at once, but their memory stays until the end of the frame
    // (or the next destroy made outside any walk), so no caller up the stack is left dangling.
    struct PurgeGuard {
        World& w;
        explicit PurgeGuard(World& world) : w(world) { ++w._purgeBlock; }
        ~PurgeGuard() { --w._purgeBlock; }
        PurgeGuard(const PurgeGuard&) = delete;
        PurgeGuard& operator=(const PurgeGuard&) = delete;
    };

    World();
    static bool Eligible(const Component& c, bool includeInactive) {
        return !c._destroying && !c._gameObject->_destroying && (includeInactive || c._gameObject->activeInHierarchy());
    }
    void RunPhase(FramePhase phase, const Event<>& event);
    void RunStarts();
    void RunUpdates(int which);
    void RunInvokes();
    void RunDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void Wake(Component& c);
    void Purge();
    void UnloadSceneNow(Scene& scene);

    std::vector<std::unique_ptr<GameObject>> _objects;
    // Lists of an object and its descendants for activation and destruction; borrowed, as
    // OnEnable and OnDestroy may activate or destroy other objects meanwhile.
    ScratchPool<GameObject*> _hierarchyScratch;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _startScratch;  // RunStarts' working list
    std::vector<Ref<Component>> _pendingWake;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    struct DelayedDestroy { Ref<GameObject> object; double at; };
    std::vector<DelayedDestroy> _delayedDestroys;
    struct InvokeEntry { Ref<Component> owner; std::string name; double at; std::function<void()> call; bool cancelled = false; };
    std::vector<InvokeEntry> _invokes;
    std::vector<std::function<void()>> _endOfFrameWork;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    SequenceScheduler _sequences;
    ModuleList _modules;
    mutable ComponentTypes::Registry _registry;  // lists made on first lookup of a type
    int _batchDepth = 0;
    int _purgeBlock = 0;
    int _nextSceneHandle = 1;
    double _fixedAccumulator = 0;
    uint64_t _structureStamp = 1;
    bool _inFrame = false;
    bool _needsPurge = false;
};

// Free shortcuts in the engine's usual spelling.
inline void Destroy(GameObject& object, float delay = 0) { World::Get().Destroy(object, delay); }
inline void Destroy(Component& component) { World::Get().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { World::Get().DontDestroyOnLoad(object); }
template <class T> T* FindObjectOfType(bool includeInactive = false) { return World::Get().FindObjectOfType<T>(includeInactive); }
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return World::Get().FindObjectsOfType<T>(includeInactive); }

}  // namespace Engine
