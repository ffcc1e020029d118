#pragma once
// A scene object: a name, an active flag, a transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Engine {

class Scene;

// The components of one type on an object, walked in place: no list is built, so per-frame
// code can use it without allocating. Components added during the walk may or may not be seen.
template <class T>
class ComponentsOfType {
public:
    using List = std::vector<std::unique_ptr<Component>>;
    class iterator {
    public:
        iterator(const List* list, size_t index) : _list(list), _index(index) { Settle(); }
        T* operator*() const { return _current; }
        iterator& operator++() {
            ++_index;
            Settle();
            return *this;
        }
        // Every finished walk equals end(), even if the list grew meanwhile.
        bool operator==(const iterator& o) const { return _current ? (o._current && _index == o._index) : !o._current; }
        bool operator!=(const iterator& o) const { return !(*this == o); }

    private:
        void Settle();
        const List* _list;
        size_t _index;
        T* _current = nullptr;
    };
    explicit ComponentsOfType(const List& list) : _list(&list) {}
    iterator begin() const { return iterator(_list, 0); }
    iterator end() const { return iterator(_list, _list->size()); }

private:
    const List* _list;
};

class GameObject : public Object {
public:
    // Use World::CreateObject or Instantiate; objects are owned by the world.
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string layer;  // interface objects use "UI"
    std::string tag;

    Transform& transform() const { return *_transform; }
    // Replaces the plain transform by a derived one (interface rectangles); keeps hierarchy.
    template <class T> T& UseTransform();

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every parent: a stored flag that SetActive and SetParent keep true.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    Scene* scene() const;

    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        ComponentTypes::ClassInfo& info = ComponentTypes::ClassOf<T>();
        info.phases = FramePhasesOf<T>();
        Attach(std::move(owned), info);
        return ref;
    }
    // Bits of the per-frame steps a component class overrides (FIXED, UPDATE, LATE): the frame
    // visits only objects and components that have something to do in a step. A step that
    // cannot be told apart (an override out of reach) counts as overridden.
    static constexpr uint8_t PHASE_FIXED = 1, PHASE_UPDATE = 2, PHASE_LATE = 4;
    template <class T> static constexpr uint8_t FramePhasesOf() {
        uint8_t phases = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) phases |= PHASE_FIXED;
        } else {
            phases |= PHASE_FIXED;
        }
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= PHASE_UPDATE;
        } else {
            phases |= PHASE_UPDATE;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) phases |= PHASE_LATE;
        } else {
            phases |= PHASE_LATE;
        }
        return phases;
    }
    template <class T> T* GetComponent() const {
        const uint32_t type = ComponentTypes::IdOf<T>();
        for (auto& c : _components)
            if (!c->_destroying && ComponentTypes::Is(*c->_class, *c, type)) return ComponentTypes::As<T>(c.get());
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (T* t : EachComponent<T>()) out.push_back(t);
        return out;
    }
    // The same components as GetComponents, without building a list.
    template <class T> ComponentsOfType<T> EachComponent() const { return ComponentsOfType<T>(_components); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // Visits what GetComponentsInChildren returns, in the same order, without building a list.
    template <class T, class F> void ForEachComponentInChildren(F&& f, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool IsDestroying() const { return _destroying; }

private:
    void Attach(std::unique_ptr<Component> component, ComponentTypes::ClassInfo& info);
    void SetHierarchyActive(bool wasActive);
    // Sets the stored flag of this object and its descendants from the parent's.
    void RefreshActiveInHierarchy();

    std::string _name;
    uint64_t _order;  // creation order among all objects
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    uint8_t _phases = 0;  // the frame steps any of its components override
    bool _destroying = false;
    Scene* _scene = nullptr;  // for root objects; children follow their root
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ComponentTypes::Registry;
};

template <class T> void ComponentsOfType<T>::iterator::Settle() {
    _current = nullptr;
    const uint32_t type = ComponentTypes::IdOf<T>();
    for (; _index < _list->size(); ++_index) {
        Component* c = (*_list)[_index].get();
        if (c->_destroying || !ComponentTypes::Is(*c->_class, *c, type)) continue;
        _current = ComponentTypes::As<T>(c);
        return;
    }
}

template <class T> T& GameObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* t = dynamic_cast<T*>(_transform.get())) return *t;
    auto next = std::make_unique<T>(*this);
    Transform& old = *_transform;
    next->_localPosition = old._localPosition;
    next->_localScale = old._localScale;
    next->_localRotation = old._localRotation;
    next->_parent = old._parent;
    next->_children = old._children;
    if (old._parent)
        for (auto& c : old._parent->_children)
            if (c == &old) c = next.get();
    for (auto* child : next->_children) child->_parent = next.get();
    old._children.clear();
    old._parent = nullptr;
    T& ref = *next;
    _transform = std::move(next);
    return ref;
}

template <class T, class F> void GameObject::ForEachComponentInChildren(F&& f, bool includeInactive) const {
    if (_destroying) return;
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : EachComponent<T>()) f(*t);
    const auto& children = _transform->children();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->gameObject().template ForEachComponentInChildren<T>(f, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (_destroying || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto* child : _transform->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}
template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform.get(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

}  // namespace Engine
