#pragma once
// Internal to the physics module: the Box2D world, the bodies and fixtures that stand for the
// engine's rigid bodies and colliders, and the fixed-step plumbing.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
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
struct PhysicsBody2D;
struct PhysicsShape2D;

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

    // The layer collision matrix, by the objects' layer names (empty = "Default"); every pair
    // collides until told otherwise. Colliders read their object's layer when they are built.
    static constexpr size_t MAX_LAYERS = 16;  // Box2D's filter bits
    void SetLayersCollide(std::string_view a, std::string_view b, bool collide);
    void SetCollisionMask(std::string_view layer, std::initializer_list<std::string_view> collidesWith);
    bool LayersCollide(std::string_view a, std::string_view b);

    static constexpr Vector2 DEFAULT_GRAVITY = {0, -9.81f};
    Vector2 gravity = DEFAULT_GRAVITY;
    Event<> stepped;

private:
    PhysicsWorld2D();
    PhysicsBody2D* EntryOf(const Rigidbody2D* rb);
    void BuildFixture(PhysicsShape2D& e);
    void DropFixture(PhysicsShape2D& e);
    void ApplyBodySettings(PhysicsBody2D& e);
    void ResetLayers();
    int LayerIndex(std::string_view name);
    void SetCollisionMask(int row, uint16_t mask);
    void SyncFromTransforms();
    void SyncToTransforms();
    void Dispatch();

    struct OverlapHit {
        Collider2D* c;
        float z;
        uint32_t order;
    };
    mutable ScratchPool<OverlapHit> _overlapScratch;  // point queries run every frame

    ScratchPool<PhysicsShape2D*> _shapeScratch;  // colliders moving to another body

    std::unique_ptr<b2World> _world;
    std::vector<std::unique_ptr<PhysicsBody2D>> _bodies;
    std::vector<std::unique_ptr<PhysicsShape2D>> _colliders;
    std::vector<std::unique_ptr<PhysicsBody2D>> _spareBodies;  // retired entries, reused
    std::vector<std::unique_ptr<PhysicsShape2D>> _spareColliders;
    std::vector<std::string> _layerNames;
    uint16_t _layerMasks[MAX_LAYERS] = {};  // by layer: a bit for each layer it collides with
    struct Listener;
    std::unique_ptr<Listener> _listener;
    bool _stepping = false;
};

}  // namespace Engine
