/*
 * Gathers the names of the marked objects, picks the templates whose names are absent, and only
 * then creates the copies.
 */
#include "foundation/UniqueNamedObjectInstancer.h"

#include <algorithm>
#include <string>

#include "foundation/UniqueNamedObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Quillfen::Utils {

void UniqueNamedObjectInstancer::Awake() {
    std::vector<std::string> existing;
    for (const UniqueNamedObject* marker : Engine::FindObjectsOfType<UniqueNamedObject>()) existing.push_back(marker->gameObject().name());

    // Chosen against the names found above, before any copy exists: with A present and A and B
    // listed, only B is made. Empty templates are skipped.
    std::vector<const Engine::Prefab*> toMake;
    for (const Engine::Prefab& prefab : uniqueNamedObjectTemplates)
        if (prefab && std::find(existing.begin(), existing.end(), prefab.name) == existing.end()) toMake.push_back(&prefab);

    for (const Engine::Prefab* prefab : toMake) {
        Engine::GameObject& copy = Engine::Instantiate(*prefab, nullptr, true);
        // The next instancer recognises the copy by its marker and name.
        if (!copy.GetComponent<UniqueNamedObject>()) copy.AddComponent<UniqueNamedObject>();
    }
    Engine::Destroy(gameObject());
}

}  // namespace Quillfen::Utils
