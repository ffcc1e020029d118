#pragma once
// A loaded scene: a name, a build index and its root objects (kept by the world).
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : _name(std::move(name)), _buildIndex(buildIndex), _handle(handle) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    std::string _name;
    int _buildIndex;
    int _handle;
    bool _loaded = true;
    friend class World;
};

}  // namespace Engine
