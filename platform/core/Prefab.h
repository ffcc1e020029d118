#pragma once
// Object templates: what an editor would save as a reusable object, here a named builder that
// fills a fresh object with its children and components. Instantiate makes a copy.
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Templates registered by name, the way packaged templates are found by path.
class Prefabs {
public:
    static void Register(Prefab prefab);
    static const Prefab* Find(const std::string& name);
    static void Clear();
};

// A copy of the template, named "<name>(Clone)", or exactly "<name>" with keepExactName.
// Every component of the copy is created before the first of them wakes up.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool keepExactName = false);

}  // namespace Engine
