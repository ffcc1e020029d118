#pragma once
// Finding components by type without scanning, on two levels:
//  - each component class (the class given to AddComponent) learns once per looked-up type
//    whether it is one, so GetComponent and friends test a byte instead of casting;
//  - the world keeps a list per type looked up across the world (base classes and interfaces
//    included), kept up to date as components are added and freed, in the order a walk over
//    the world gives: objects in creation order, on each object its components in the order
//    they were added. A world lookup then costs what it returns.
// Components are main-thread objects; so are these lists.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class GameObject;

namespace ComponentTypes {

// What one component class is; shared by all its instances.
struct ClassInfo {
    uint8_t phases = 0xFF;        // frame steps the class overrides (see Phases below)
    std::vector<int8_t> is;       // by type id: -1 not known yet, 0 no, 1 yes
    std::vector<uint32_t> lists;  // the world lists the class belongs to
    uint32_t listsChecked = 0;    // how many of the world's lists `lists` accounts for
};
template <class T> ClassInfo& ClassOf() {
    static ClassInfo info;
    return info;
}

// A small number per type ever looked up.
using Test = bool (*)(const Component&);
uint32_t NewTypeId(Test test);
template <class T> uint32_t IdOf() {
    using U = std::remove_cv_t<T>;
    static const uint32_t id = NewTypeId([](const Component& c) {
        if constexpr (std::is_base_of_v<U, Component>)
            return true;  // Component itself, or a class it derives from
        else
            return dynamic_cast<const U*>(&c) != nullptr;
    });
    return id;
}
bool Learn(ClassInfo& info, const Component& c, uint32_t typeId);
inline bool Is(ClassInfo& info, const Component& c, uint32_t typeId) {
    if (typeId < info.is.size() && info.is[typeId] >= 0) return info.is[typeId] != 0;
    return Learn(info, c, typeId);
}
// `c` is known to be a T. A component class converts with a plain cast; an interface (a class
// that does not derive from Component) needs the dynamic one.
template <class T> T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

// The components of one type across the world.
struct List {
    struct Entry {
        uint64_t objectOrder;  // creation order of the object
        uint64_t order;        // order in which the component was added
        Component* component;
        void* as;              // the same component as the looked-up type
    };
    uint32_t typeId = 0;
    void* (*cast)(Component*) = nullptr;
    std::vector<Entry> entries;
    // Entries that belong before the end, added while the list is being walked: they join
    // after the walk, so a walk never sees an entry twice.
    std::vector<Entry> held;
    int walks = 0;
    bool hasDead = false;  // a member was destroyed; purged before its memory goes
    uint64_t version = 0;  // moves whenever a member joins or leaves
};

// Marks a list as being walked for as long as it lives.
class Walk {
public:
    explicit Walk(List& list) : _list(list) { ++_list.walks; }
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    List& _list;
};

// The world's lists.
class Registry {
public:
    template <class T> List& ListOf(const std::vector<std::unique_ptr<GameObject>>& objects) {
        const uint32_t id = IdOf<T>();
        if (id < _listOfType.size() && _listOfType[id] >= 0) return *_lists[static_cast<size_t>(_listOfType[id])];
        return Make(id, [](Component* c) -> void* { return As<T>(c); }, objects);
    }
    void Added(Component& c);
    void Destroyed(const Component& c);
    // Drops the entries of destroyed components; called before their memory is freed.
    void Purge();
    void Clear();

private:
    List& Make(uint32_t typeId, void* (*cast)(Component*), const std::vector<std::unique_ptr<GameObject>>& objects);
    void Sync(ClassInfo& info, const Component& c);
    std::vector<std::unique_ptr<List>> _lists;
    std::vector<int32_t> _listOfType;  // by type id: index into _lists, or -1
    bool _anyDead = false;
};

}  // namespace ComponentTypes

}  // namespace Engine
