/*
 * Owns the objects and scenes and drives them: Step runs one frame in a fixed order of phases.
 * Components pass through Wake (Awake, OnEnable), then RunStarts, then the update calls.
 * Destruction has two stages: objects are notified and marked dead first, and Purge frees them
 * later, when no purge guard or batch is open. Destroys and end-of-frame work requested during a
 * frame wait in queues that Step drains. Callbacks may add or destroy objects while a loop is
 * running, so many loops go by index or over a borrowed list.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Engine {

World& World::Get() {
    static World* world = new World();  // lives to the end of the process; Reset empties it
    return *world;
}

// Held apart from _scenes, so unloading the loaded scenes does not touch the objects moved here.
World::World() { _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0); }

void World::Reset() {
    World& w = Get();
    w._inFrame = false;
    // Purge returns early while either count is above zero, so both are cleared before anything is
    // destroyed.
    w._purgeBlock = 0;
    w._batchDepth = 0;
    // Destroy roots in reverse creation order, with their notifications.
    for (size_t i = w._objects.size(); i-- > 0;) {
        // The notifications run outside code, so the index is checked against the current size.
        if (i >= w._objects.size()) continue;
        GameObject& go = *w._objects[i];
        if (!go.transform().parent() && !go._destroying) w.DestroyNow(go);
    }
    w.Purge();
    w._registry.Clear();
    w._objects.clear();
    w._pendingStart.clear();
    w._startScratch.clear();
    w._pendingWake.clear();
    w._destroyQueue.clear();
    w._componentDestroyQueue.clear();
    w._delayedDestroys.clear();
    w._invokes.clear();
    w._endOfFrameWork.clear();
    w._sequences.Clear();
    w._scenes.clear();
    w._activeScene = nullptr;
    w._batchDepth = 0;
    w._fixedAccumulator = 0;
    w.onFrameBegin.Clear();
    w.onFixedStep.Clear();
    w.onBeforeLateUpdate.Clear();
    w.onRender.Clear();
    w.onFrameEnd.Clear();
    SceneManager::ResetPending();
    // Modules are reset after the objects are gone, as an OnDestroy may still use them.
    w._modules.ResetAll();
    Time::Reset();
}

Scene& World::PersistentScene() { return *_persistent; }

Scene& World::CreateScene(const std::string& name, int buildIndex) {
    // Handles count up, so one kept until the end of the frame cannot match a scene created later.
    _scenes.push_back(std::make_unique<Scene>(name, buildIndex, _nextSceneHandle++));
    Scene& s = *_scenes.back();
    if (!_activeScene) _activeScene = &s;
    return s;
}

void World::SetActiveScene(Scene& scene) { _activeScene = &scene; }

GameObject& World::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& go = *_objects.back();
    // Gives a new object a scene even when nothing has been loaded yet.
    if (!_activeScene) CreateScene("Untitled", -1);
    go._scene = _activeScene;
    // Keeps the local values and clears the scene, which only roots carry.
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

std::vector<GameObject*> World::RootObjectsOf(const Scene& scene) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->_destroying && !o->transform().parent() && o->_scene == &scene) out.push_back(o.get());
    return out;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : _objects)
        if (!o->_destroying && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree persists, even when the call names a child, because the scene is read from
    // the root.
    Transform& root = *object.transform().root();
    root.gameObject()._scene = _persistent.get();
}

// ---- lifecycle plumbing ----

void World::Wake(Component& c) {
    // Can be called repeatedly: the flags below let Awake run once in a component's life and
    // OnEnable once per activation.
    if (c._destroying || !c._gameObject->activeInHierarchy()) return;
    PurgeGuard guard(*this);  // Awake may destroy this very component
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // Checked afresh, because Awake may have disabled or destroyed the component or deactivated
    // its object.
    if (c._enabled && !c._enabledCalled && !c._destroying && c._gameObject->activeInHierarchy()) {
        c._enabledCalled = true;
        c.OnEnable();
    }
}

void World::OnComponentAttached(Component& c) {
    ++_structureStamp;
    _registry.Added(c);
    _pendingStart.emplace_back(&c);
    // On an inactive object the component stays asleep until OnObjectActivated reaches it.
    if (!c._gameObject->activeInHierarchy()) return;
    if (_batchDepth > 0)
        _pendingWake.emplace_back(&c);
    else
        Wake(c);
}

void World::EndBatch() {
    // Only the outermost EndBatch wakes components; a call without a batch does nothing.
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    // Wake in creation order; components woken may create more, which then wake at once.
    std::vector<Ref<Component>> batch;
    batch.swap(_pendingWake);
    for (auto& ref : batch)
        if (Component* c = ref.Get()) Wake(*c);
}

static void CollectHierarchy(GameObject& go, std::vector<GameObject*>& out) {
    // Parents come before their children, so walking the list backwards meets children first.
    out.push_back(&go);
    for (auto* child : go.transform().children()) CollectHierarchy(child->gameObject(), out);
}

void World::OnObjectActivated(GameObject& go) {
    ++_structureStamp;
    PurgeGuard guard(*this);
    // A borrowed snapshot, because callbacks may change the hierarchy; the guard keeps its
    // pointers valid.
    auto all = _hierarchyScratch.Borrow();
    CollectHierarchy(go, *all);
    for (GameObject* o : *all) {
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // A component may already be in the list from being attached; Wake does nothing the
            // second time.
            if (_batchDepth > 0 && !c._awoken)
                _pendingWake.emplace_back(&c);
            else
                Wake(c);
        }
    }
}

void World::OnObjectDeactivated(GameObject& go) {
    ++_structureStamp;
    PurgeGuard guard(*this);
    auto all = _hierarchyScratch.Borrow();
    CollectHierarchy(go, *all);
    for (GameObject* o : *all) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._enabledCalled) {
                // Cleared before the call, so a nested deactivation does not run OnDisable twice.
                c._enabledCalled = false;
                c.OnDisable();
            }
            // Sequences stop when the object is deactivated; OnComponentEnabled does not stop them
            // when a component is merely disabled.
            _sequences.StopOwnedBy(c.LifeTokenPtr().get());
        }
    }
}

void World::OnComponentEnabled(Component& c, bool enabled) {
    ++_structureStamp;
    // On an inactive object nothing is called now; the Wake on activation reads the enabled flag.
    if (!c._gameObject->activeInHierarchy() || c._destroying) return;
    PurgeGuard guard(*this);
    if (enabled) {
        Wake(c);
    } else if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
}

// ---- destruction ----

void World::Destroy(GameObject& object, float delaySeconds) {
    // The delay is in game time, so it stands still while the time scale is 0.
    if (delaySeconds > 0) {
        _delayedDestroys.push_back({Ref<GameObject>(&object), Time::timeAsDouble() + static_cast<double>(delaySeconds)});
        return;
    }
    if (object._destroying) return;
    ++_structureStamp;
    {
        auto all = _hierarchyScratch.Borrow();
        CollectHierarchy(object, *all);
        // Marking the whole subtree now hides it from Find and the update passes, even though its
        // notifications may come later in the frame.
        for (GameObject* o : *all) o->_destroying = true;
    }
    _destroyQueue.emplace_back(&object);
    if (!_inFrame) RunDestroys();
}

void World::Destroy(Component& component) {
    if (component._destroying) return;
    ++_structureStamp;
    component._destroying = true;
    _componentDestroyQueue.emplace_back(&component);
    if (!_inFrame) RunDestroys();
}

void World::DestroyComponentNow(Component& c) {
    c._destroying = true;
    if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
    // A component that never ran Awake gets no OnDestroy.
    if (c._awoken) c.OnDestroy();
    _sequences.StopOwnedBy(c.LifeTokenPtr().get());
    // Comes after the callbacks, so the component still counts as alive while they run.
    c.MarkDead();
    _registry.Destroyed(c);
}

void World::DestroyNow(GameObject& go) {
    PurgeGuard guard(*this);  // OnDestroy may destroy more
    auto all = _hierarchyScratch.Borrow();
    CollectHierarchy(go, *all);
    for (GameObject* o : *all) o->_destroying = true;
    // Children first, as their parent goes last.
    for (auto it = all->rbegin(); it != all->rend(); ++it)
        for (size_t i = 0; i < (*it)->_components.size(); ++i) {
            Component& c = *(*it)->_components[i];
            // Skips components already destroyed one by one, so none is notified twice.
            if (c.IsAlive()) DestroyComponentNow(c);
        }
    // Only the top object needs detaching; the rest of the subtree goes with it.
    go.transform().DetachFromParent();
    for (GameObject* o : *all) o->MarkDead();
    _needsPurge = true;
}

void World::RunDestroys() {
    if (!_delayedDestroys.empty()) {
        double now = Time::timeAsDouble();
        for (auto& d : _delayedDestroys)
            if (d.at <= now + 1e-9) {
                if (GameObject* go = d.object.Get()) Destroy(*go);
                d.object.Reset();
            }
        // Drops the entries that have just fired and those whose object died some other way.
        std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });
    }
    // OnDestroy may queue more, so this repeats until both queues are empty. Each queue is moved
    // out before it is walked, because callbacks append to the original.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
                _needsPurge = true;
            }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) DestroyNow(*go);
    }
    Purge();
}

void World::Purge() {
    // When held back, _needsPurge stays set and a later call does the work.
    if (!_needsPurge || _purgeBlock > 0 || _batchDepth > 0) return;
    _needsPurge = false;
    _registry.Purge();  // before the memory of destroyed components goes
    for (auto& o : _objects) {
        auto& cs = o->_components;
        std::erase_if(cs, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
    std::erase_if(_pendingStart, [](const Ref<Component>& r) { return !r; });
}

// ---- scenes ----

void World::UnloadSceneNow(Scene& scene) {
    for (size_t i = _objects.size(); i-- > 0;) {
        if (i >= _objects.size()) continue;
        GameObject& go = *_objects[i];
        // Children carry no scene of their own and are destroyed with their root.
        if (go.IsAlive() && !go.transform().parent() && go._scene == &scene) DestroyNow(go);
    }
    Purge();
    scene._loaded = false;
    if (_activeScene == &scene) _activeScene = nullptr;
    // Frees the scene, so the reference must not be read after this.
    std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (!_activeScene && !_scenes.empty()) _activeScene = _scenes.back().get();
}

void World::UnloadScene(Scene& scene) { UnloadSceneNow(scene); }

// ---- delayed calls ----

void World::AddInvoke(Component& owner, const std::string& name, float delay, std::function<void()> call) {
    // A negative delay counts as 0. A delay of 2 set at game time 10 fires in the first frame that
    // reaches 12.
    _invokes.push_back({Ref<Component>(&owner), name, Time::timeAsDouble() + static_cast<double>(std::max(0.f, delay)), std::move(call)});
}

void World::CancelInvoke(const Component& owner, const std::string* name) {
    // Entries are marked, not erased, because RunInvokes may be walking the list. A null name
    // cancels all the owner's calls.
    for (auto& i : _invokes)
        if (i.owner.Get() == &owner && (!name || i.name == *name)) i.cancelled = true;
}

bool World::IsInvoking(const Component& owner, const std::string& name) const {
    for (auto& i : _invokes)
        if (!i.cancelled && i.owner.Get() == &owner && i.name == name) return true;
    return false;
}

void World::RunInvokes() {
    if (_invokes.empty()) return;
    double now = Time::timeAsDouble();
    // Calls made by a delayed call are added behind and wait for a later frame.
    size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (_invokes[i].cancelled || _invokes[i].at > now + 1e-9) continue;
        // Marked before the call, so the call sees itself as no longer pending and can schedule
        // itself again.
        _invokes[i].cancelled = true;
        if (!_invokes[i].owner) continue;
        // Moved out, because the call may add entries and reallocate the list under it.
        auto call = std::move(_invokes[i].call);
        call();
    }
    std::erase_if(_invokes, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

// ---- frame ----

void World::RunStarts() {
    if (_pendingStart.empty()) return;
    // Two lists that trade places keep their capacity: components that wait to start (on
    // inactive objects) cost no allocation frame after frame.
    std::vector<Ref<Component>>& pending = _startScratch;
    pending.clear();
    // Components attached during a Start land in the emptied list and start next frame.
    pending.swap(_pendingStart);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->_started) continue;
        if (!c->_awoken || !c->isActiveAndEnabled()) {
            _pendingStart.push_back(std::move(ref));  // starts once it is first enabled
            continue;
        }
        c->_started = true;
        c->Start();
    }
    pending.clear();
}

void World::RunUpdates(int which) {
    const uint8_t phase = static_cast<uint8_t>(1u << which);  // FIXED, UPDATE, LATE
    // Fixed up front, so objects created during this pass wait for the next one. The list does not
    // shrink meanwhile, as Step holds a purge guard.
    const size_t count = _objects.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = _objects[i].get();
        // The object's phase bits let the pass skip objects with nothing to run in this phase.
        if (!(go->_phases & phase) || go->_destroying || !go->activeInHierarchy()) continue;
        for (size_t k = 0; k < go->_components.size(); ++k) {
            Component* c = go->_components[k].get();
            if (!(c->_class->phases & phase) || !c->_started || !c->_enabled || c->_destroying) continue;
            switch (which) {
                case 0: c->FixedUpdate(); break;
                case 1: c->Update(); break;
                default: c->LateUpdate(); break;
            }
            // A component may deactivate its own object; the remaining ones are then skipped.
            if (!go->activeInHierarchy()) break;
        }
    }
}

void World::Step(float unscaledDelta) {
    _inFrame = true;
    {
        PurgeGuard guard(*this);  // nothing is freed while the frame walks its objects
        Time::Advance(unscaledDelta);
        Input::BeginFrame();
        MainThreadDispatcher::RunPending();
        RunPhase(FramePhase::FrameBegin, onFrameBegin);
        RunStarts();
        _fixedAccumulator += Time::deltaTime();
        // With a 0.02 step, a 0.05 s frame runs two steps and carries 0.01 over. The small
        // tolerance keeps rounding from delaying a step that is due.
        for (int steps = 0; _fixedAccumulator + 1e-7 >= Time::fixedDeltaTime() && steps < 8; ++steps) {
            _fixedAccumulator -= Time::fixedDeltaTime();
            RunUpdates(0);
            RunPhase(FramePhase::FixedStep, onFixedStep);
        }
        // A 0.5 s frame runs the limit of 8 steps, using 0.16, and the 0.34 left is dropped, so
        // slow frames do not pile up work.
        if (_fixedAccumulator > Time::fixedDeltaTime()) _fixedAccumulator = 0;  // too far behind: drop
        RunUpdates(1);
        _sequences.Tick();
        RunInvokes();
        RunPhase(FramePhase::BeforeLateUpdate, onBeforeLateUpdate);
        RunUpdates(2);
        RunPhase(FramePhase::Render, onRender);
        _sequences.TickEndOfFrame();
    }
    // Runs after the guard's scope ends so that Purge can free memory, and before queued scene
    // loads.
    RunDestroys();
    // Work may queue more work, which runs in another round of this same frame.
    while (!_endOfFrameWork.empty()) {
        auto work = std::move(_endOfFrameWork);
        _endOfFrameWork.clear();
        for (auto& w : work) w();
    }
    // _inFrame is still true here, so a Destroy from these hooks or from the work above stays
    // queued until a later RunDestroys.
    RunPhase(FramePhase::FrameEnd, onFrameEnd);
    _inFrame = false;
}

void World::RunPhase(FramePhase phase, const Event<>& event) {
    // Modules run before the event's listeners in each phase.
    _modules.Run(phase);
    event.Invoke();
}

void World::SendApplicationPause(bool paused) {
    ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (size_t i = 0; i < go._components.size(); ++i)
            if (go._components[i]->isActiveAndEnabled()) go._components[i]->OnApplicationPause(paused);
    });
}

void World::SendApplicationFocus(bool focused) {
    ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (size_t i = 0; i < go._components.size(); ++i)
            if (go._components[i]->isActiveAndEnabled()) go._components[i]->OnApplicationFocus(focused);
    });
}

void World::SendApplicationQuit() {
    ForEachObject([&](GameObject& go) {
        // Unlike pause and focus, quit also reaches inactive and disabled components, provided
        // Awake has run.
        for (size_t i = 0; i < go._components.size(); ++i)
            if (go._components[i]->_awoken) go._components[i]->OnApplicationQuit();
    });
}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return World::Get().RootObjectsOf(*this); }

}  // namespace Engine
