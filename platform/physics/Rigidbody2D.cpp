/*
 * Passes a rigid body's settings, motion and position on to its Box2D body, looked up anew in the
 * physics world by each method that needs it. Settings are stored in the component and then
 * announced through BodyChanged, while forces and velocities go straight to the Box2D body. When
 * the lookup finds none, velocities are kept and read in pending fields, and position falls back
 * to the Transform. Enabling asks the world to add the body; disabling and destruction ask it to
 * remove it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace Engine {

namespace {
b2Body* Body(const Rigidbody2D& rb) { return PhysicsWorld2D::Get().BodyOf(rb); }
}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() { PhysicsWorld2D::Get().RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _type = type;
    PhysicsWorld2D::Get().BodyChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = Body(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return _pendingVelocity;
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    _pendingVelocity = v;
    if (b2Body* b = Body(*this)) b->SetLinearVelocity({v.x, v.y});
}
float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians and callers in degrees, so a half turn per second reads as 180.
    if (b2Body* b = Body(*this)) return b->GetAngularVelocity() / Mathf::Deg2Rad;
    return _pendingAngularVelocity;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _pendingAngularVelocity = degreesPerSecond;
    if (b2Body* b = Body(*this)) b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    PhysicsWorld2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetDrag(float linearDamping) {
    // Negative damping would speed the body up, so it becomes 0.
    _drag = linearDamping < 0 ? 0 : linearDamping;
    PhysicsWorld2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetAngularDrag(float angularDamping) {
    _angularDrag = angularDamping < 0 ? 0 : angularDamping;
    PhysicsWorld2D::Get().BodyChanged(*this);
}
float Rigidbody2D::mass() const {
    if (b2Body* b = Body(*this)) return b->GetMass();
    // An unset mass counts as 1 here, which also keeps AddForce from dividing by zero.
    return _mass > 0 ? _mass : 1;
}
void Rigidbody2D::SetMass(float kilograms) {
    _mass = kilograms > 0 ? kilograms : 0;
    PhysicsWorld2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    PhysicsWorld2D::Get().BodyChanged(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = Body(*this);
    if (!b) {
        // Not simulated yet (or disabled): an impulse still changes the velocity it will start with.
        if (mode == ForceMode2D::Impulse) _pendingVelocity += force / mass();
        return;
    }
    // The flag wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Without a body the torque is dropped, impulses included.
    if (b2Body* b = Body(*this)) {
        if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
        else b->ApplyTorque(torque, true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = Body(*this)) return {b->GetPosition().x, b->GetPosition().y};
    return transform().position().XY();
}

void Rigidbody2D::SetPosition(Vector2 worldPosition) {
    Vector3 p = transform().position();
    // The Transform keeps its own z, since physics knows only x and y.
    transform().SetPosition({worldPosition.x, worldPosition.y, p.z});
    if (b2Body* b = Body(*this)) {
        b->SetTransform({worldPosition.x, worldPosition.y}, b->GetAngle());
        b->SetAwake(true);
    }
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld2D::Get().RemoveBody(*this); }
void Rigidbody2D::OnDestroy() { PhysicsWorld2D::Get().RemoveBody(*this); }

}  // namespace Engine
