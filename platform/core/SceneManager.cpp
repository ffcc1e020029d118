/*
 * Keeps a registry of scene builders and turns load requests into World calls: unload the old
 * scenes, create the new one, run its builder inside a batch, then raise the events. Direct
 * requests reach LoadNow at once outside a frame and as end-of-frame work inside one. Background
 * requests wait in a pending list that the module's frame-end hook advances, and finish through
 * the same LoadNow. The registry, the pending list and both events are static, so the whole
 * process shares them.
 */
#include "platform/core/SceneManager.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};
// Built on first use, so scenes can be registered from static initialisers in whatever order those
// run.
std::vector<SceneEntry>& Entries() {
    static std::vector<SceneEntry> entries;
    return entries;
}
// The result points into the registry's vector; registering or clearing scenes can leave it
// dangling.
const SceneEntry* FindEntry(const std::string& name) {
    for (auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}
// The operation is shared with the caller, so the load goes on even if the caller drops its
// pointer.
struct PendingAsync {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
};
std::vector<PendingAsync>& Pending() {
    static std::vector<PendingAsync> pending;
    return pending;
}
constexpr const char* MODULE_NAME = "Scenes";
}  // namespace

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    static Event<Scene&, LoadSceneMode> e;
    return e;
}
Event<const std::string&, Scene&>& SceneManager::activeSceneChanged() {
    static Event<const std::string&, Scene&> e;
    return e;
}

void SceneManager::RegisterScene(const std::string& name, int buildIndex, Builder builder) {
    for (auto& e : Entries())
        if (e.name == name) {
            // A repeated name replaces its entry in place, so names stay unique.
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    Entries().push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::HasScene(const std::string& name) { return FindEntry(name) != nullptr; }
void SceneManager::ClearRegistry() {
    Entries().clear();
    ResetPending();
}

void SceneManager::ResetPending() { Pending().clear(); }

Module SceneManager::EngineModule() {
    return {.name = MODULE_NAME, .frameEnd = &AdvanceBackgroundLoads, .reset = &ClearRegistry};
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    // Build indices are not checked for duplicates: the entry registered first wins.
    for (auto& e : Entries())
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

Scene* SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }
int SceneManager::sceneCount() { return static_cast<int>(World::Get().LoadedScenes().size()); }

void SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    const SceneEntry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("[SceneManager] Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    World& world = World::Get();
    // Copied, because unloading frees the scene that holds the name.
    std::string previous = world.ActiveScene() ? world.ActiveScene()->name() : std::string();
    if (mode == LoadSceneMode::Single) {
        // Collected first, because UnloadScene erases from the world's scene list and would break
        // a loop over it.
        std::vector<Scene*> old;
        for (auto& s : world.LoadedScenes()) old.push_back(s.get());
        for (Scene* s : old) world.UnloadScene(*s);
    }
    Scene& scene = world.CreateScene(entry->name, entry->buildIndex);
    // If no scene was active, CreateScene has just made the new one active; before then equals
    // &scene and an additive load leaves it active.
    Scene* before = world.ActiveScene();
    world.SetActiveScene(scene);  // objects the builder makes belong to the new scene
    // Components the builder attaches wake at EndBatch, so an Awake can find objects that were
    // built after its own.
    world.BeginBatch();
    Builder builder = entry->builder;  // the builder may register scenes
    if (builder) builder(scene);
    world.EndBatch();
    // Done before the events, so sceneLoaded listeners of an additive load see the earlier scene
    // active again.
    if (mode == LoadSceneMode::Additive && before && before != &scene) world.SetActiveScene(*before);
    sceneLoaded().Invoke(scene, mode);
    if (mode == LoadSceneMode::Single) activeSceneChanged().Invoke(previous, scene);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    World& world = World::Get();
    // The name is captured by value because the caller's string may be gone when the queue runs. A
    // load requested by queued work is queued too and runs in a later round of the same frame's
    // drain.
    if (world.InFrame())
        world.AtEndOfFrame([name, mode] { LoadNow(name, mode); });
    else
        LoadNow(name, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("[SceneManager] Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!FindEntry(name)) {
        Log::Error("[SceneManager] Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        // Already done, so a caller polling isDone does not wait forever; completed is not raised
        // for it.
        op->_done = true;
        return op;
    }
    Pending().push_back({op, name, mode});
    if (!World::Get().Modules().Has(MODULE_NAME))
        Log::Warning("[SceneManager] '" + name + "' is loading in the background, but no scene module is registered to advance it");
    return op;
}

// Once per frame, after the frame's own work.
void SceneManager::AdvanceBackgroundLoads() {
    auto& pending = Pending();
    if (pending.empty()) return;
    std::vector<PendingAsync> ready;
    for (auto& p : pending) {
        // Progress goes 0, 0.3, 0.6, 0.9 over three calls, so the fourth is the first that can
        // activate the scene.
        if (p.op->_progress < 0.9f) {
            p.op->_progress = std::min(0.9f, p.op->_progress + 0.3f);
            continue;
        }
        if (p.op->allowSceneActivation) ready.push_back(p);
    }
    // Removed before loading, because builders and listeners may add to or clear the pending list.
    // Matching by operation keeps two loads of the same name apart.
    std::erase_if(pending, [&](const PendingAsync& p) {
        for (auto& r : ready)
            if (r.op == p.op) return true;
        return false;
    });
    for (auto& r : ready) {
        LoadNow(r.name, r.mode);
        // Set before completed is raised, so listeners see a finished operation.
        r.op->_progress = 1.f;
        r.op->_done = true;
        r.op->completed.Invoke();
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return LoadSceneAsync(NameOfBuildIndex(buildIndex), mode);
}

void SceneManager::UnloadScene(const std::string& name) {
    World& world = World::Get();
    for (auto& s : world.LoadedScenes())
        if (s->name() == name) {
            if (!world.InFrame()) {
                // Must return straight after this: the unload erases s from the list being walked.
                world.UnloadScene(*s);
                return;
            }
            // Found again by handle at the end of the frame: a load queued before may have
            // unloaded (and freed) the scene by then.
            world.AtEndOfFrame([handle = s->handle()] {
                World& w = World::Get();
                for (auto& loaded : w.LoadedScenes())
                    if (loaded->handle() == handle) {
                        w.UnloadScene(*loaded);
                        return;
                    }
            });
            return;
        }
}

}  // namespace Engine
