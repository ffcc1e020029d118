/*
 * Keeps an object's active state and attaches its components, telling the world about both.
 * Activity is stored per object, so SetActive refreshes the whole subtree before it reports a
 * change.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace Engine {

namespace {
uint64_t g_nextOrder = 1;  // objects and components share one count of creation
}

GameObject::GameObject(std::string name)
    : _name(std::move(name)), _order(g_nextOrder++), _transform(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform->parent();
    // Reads the parent's stored flag, so the parent must be up to date first; the recursion
    // therefore sets this object before its children.
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) return;  // the subtree below already agrees
    _activeInHierarchy = active;
    for (Transform* child : _transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

Scene* GameObject::scene() const {
    const Transform* t = _transform.get();
    while (t->parent()) t = t->parent();
    // Only the root's scene counts, so a child's own `_scene` is ignored.
    return t->gameObject()._scene;
}

void GameObject::SetActive(bool value) {
    if (value == _activeSelf) return;
    // Taken before the refresh so the two states can be compared. Under an inactive parent both
    // are false, and the world hears nothing.
    bool wasActive = activeInHierarchy();
    _activeSelf = value;
    RefreshActiveInHierarchy();
    SetHierarchyActive(wasActive);
}

void GameObject::SetHierarchyActive(bool wasActive) {
    bool isActive = activeInHierarchy();
    if (wasActive == isActive) return;
    if (isActive)
        World::Get().OnObjectActivated(*this);
    else
        World::Get().OnObjectDeactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentTypes::ClassInfo& info) {
    // The links and order must be set before the world is told, since the component index reads
    // them.
    component->_gameObject = this;
    component->_class = &info;
    component->_order = g_nextOrder++;
    _phases |= info.phases;
    Component& c = *component;
    _components.push_back(std::move(component));
    World::Get().OnComponentAttached(c);
}

}  // namespace Engine
