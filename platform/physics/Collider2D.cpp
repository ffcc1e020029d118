/*
 * Keeps each collider's shape settings and tests world points against them, while the physics
 * world owns the matching Box2D fixture. Setters store the value first and then call ShapeChanged,
 * which makes the world drop the fixture and build it again from the stored fields. Enabling
 * registers the collider; until then the setters only store, and the values are read when the
 * fixture is built.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {

// Does nothing when OnDisable or OnDestroy has already unregistered the collider.
Collider2D::~Collider2D() { PhysicsWorld2D::Get().RemoveCollider(*this); }

void Collider2D::ShapeChanged() { PhysicsWorld2D::Get().ColliderChanged(*this); }

void Collider2D::SetTrigger(bool trigger) {
    _isTrigger = trigger;
    ShapeChanged();
}
void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    ShapeChanged();
}
void Collider2D::SetFriction(float friction) {
    _friction = friction;
    ShapeChanged();
}
void Collider2D::SetBounciness(float restitution) {
    _bounciness = restitution;
    ShapeChanged();
}
void Collider2D::SetDensity(float density) {
    _density = density < 0 ? 0 : density;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The nearest rigid body that is being simulated (enabled on an active object).
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject().EachComponent<Rigidbody2D>())
            if (PhysicsWorld2D::Get().BodyOf(*rb)) return rb;
    return nullptr;
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get().AddCollider(*this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().RemoveCollider(*this); }
void Collider2D::OnDestroy() { PhysicsWorld2D::Get().RemoveCollider(*this); }

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius < 0 ? 0 : radius;
    ShapeChanged();
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector3 s = transform().lossyScale();
    Vector3 c = transform().TransformPoint({offset().x, offset().y, 0});
    // The larger axis scale keeps the shape a circle, as in the built fixture: radius 0.5 under
    // scale (2, 3) gives 1.5.
    float r = _radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return (worldPoint - c.XY()).SqrMagnitude() <= r * r;
}

void BoxCollider2D::SetSize(Vector2 size) {
    _size = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector3 s = transform().lossyScale();
    // A flattened box has no inside, and a zero scale cannot be inverted below.
    if (s.x == 0 || s.y == 0) return false;
    Vector3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
    return std::fabs(local.x - offset().x) <= _size.x / 2 && std::fabs(local.y - offset().y) <= _size.y / 2;
}

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0}, {0.5f, 0}} {}

// Fewer than two points build no fixture, two build a single edge and more build a chain.
void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    ShapeChanged();
}

bool EdgeCollider2D::OverlapPoint(Vector2) const { return false; }

}  // namespace Engine
