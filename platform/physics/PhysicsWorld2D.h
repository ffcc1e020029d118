#pragma once
// Internal to the physics module: the Box2D world, the bodies and fixtures that stand for the
// engine's rigid bodies and colliders, and the fixed-step plumbing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/ScratchPool.h"

class b2Body;
class b2Fixture;
class b2World;

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Get();
    ~PhysicsWorld2D();
    // The "Physics" module: steps the world once per fixed step.
    static Module EngineModule();

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ColliderChanged(Collider2D& c);
    void BodyChanged(Rigidbody2D& rb);  // type, damping, mass...
    b2Body* BodyOf(const Rigidbody2D& rb) const;

    void Step(float seconds);
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint) const;
    void OverlapPointAll(Vector2 worldPoint, std::vector<Collider2D*>& out) const;

    static constexpr Vector2 DEFAULT_GRAVITY = {0, -9.81f};
    Vector2 gravity = DEFAULT_GRAVITY;
    Event<> stepped;

private:
    PhysicsWorld2D();
    struct BodyEntry;
    struct ColliderEntry;
    void Reattach();
    BodyEntry* EntryOf(const Rigidbody2D* rb);
    void BuildFixture(ColliderEntry& e);
    void DropFixture(ColliderEntry& e);
    void ApplyBodySettings(BodyEntry& e);
    void SyncFromTransforms();
    void SyncToTransforms();
    void Dispatch();

    struct OverlapHit {
        Collider2D* c;
        float z;
        uint32_t order;
    };
    mutable ScratchPool<OverlapHit> _overlapScratch;  // point queries run every frame

    std::unique_ptr<b2World> _world;
    std::vector<std::unique_ptr<BodyEntry>> _bodies;
    std::vector<std::unique_ptr<ColliderEntry>> _colliders;
    std::vector<std::unique_ptr<BodyEntry>> _spareBodies;  // retired entries, reused
    std::vector<std::unique_ptr<ColliderEntry>> _spareColliders;
    struct Listener;
    std::unique_ptr<Listener> _listener;
    bool _stepping = false;
};

}  // namespace Engine
