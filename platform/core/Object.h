#pragma once
// Base of everything the engine owns, and the weak handle that reads as empty once the
// object is destroyed (the engine's test for a missing object).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Shared between an object and every handle to it; cleared when the object is destroyed.
// Atomic because events read it while handlers are subscribed from other threads.
struct LifeToken {
    std::atomic<bool> alive{true};
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return _life->alive; }
    uint64_t GetInstanceID() const { return _instanceId; }
    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
    uint64_t _instanceId;
    friend class World;
};

// Weak handle: empty when never set, or when its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _life(object ? object->LifeTokenPtr() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : _ptr(other.Get()), _life(_ptr ? _ptr->LifeTokenPtr() : nullptr) {}

    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { _ptr = nullptr; _life.reset(); }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _life;
};

}  // namespace Engine
