/*
 * Stores templates in a map by name and builds objects from them inside a world batch.
 */
#include "platform/core/Prefab.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

static std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> registry;
    return registry;
}

void Prefabs::Register(Prefab prefab) {
    std::string name = prefab.name;
    // A repeated name replaces the template in place, so pointers from Find stay valid until
    // Clear.
    Registry()[name] = std::move(prefab);
}

const Prefab* Prefabs::Find(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Warning("[Prefabs] no template named '" + name + "'");
        return nullptr;
    }
    return &it->second;
}

void Prefabs::Clear() { Registry().clear(); }

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool keepExactName) {
    World& world = World::Get();
    world.BeginBatch();
    GameObject& go = world.CreateObject(keepExactName ? prefab.name : prefab.name + "(Clone)", parent);
    // A template without a builder still yields a named object.
    if (prefab.build) prefab.build(go);
    world.EndBatch();
    return go;
}

}  // namespace Engine
