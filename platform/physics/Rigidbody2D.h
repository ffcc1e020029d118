#pragma once
// A 2D rigid body. Dynamic bodies move under forces and collisions, kinematic bodies move only
// by their velocity, static bodies never move. The body follows its Transform when something
// else moves the Transform, and leads it after each physics step.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: a push spread over one physics step (mass × acceleration). Impulse: an instant change
// of momentum.
enum class ForceMode2D { Force, Impulse };

class Collider2D;
class PhysicsWorld2D;
struct PhysicsBody2D;

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular damping ("drag").
    float drag() const { return _drag; }
    void SetDrag(float linearDamping);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDamping);
    // Mass in kilograms; when set, it replaces the mass the colliders' area would give.
    float mass() const;
    void SetMass(float kilograms);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // World position of the body (the Transform's after a step).
    Vector2 position() const;
    // Teleports the body (and its Transform).
    void SetPosition(Vector2 worldPosition);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _gravityScale = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    float _mass = 0;  // 0: from the colliders
    bool _freezeRotation = false;
    Vector2 _pendingVelocity{};
    float _pendingAngularVelocity = 0;
    PhysicsBody2D* _physicsBody = nullptr;  // while simulated
    friend class PhysicsWorld2D;
};

}  // namespace Engine
