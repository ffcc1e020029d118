#pragma once
// Contact notifications. A component that also derives from CollisionListener2D hears the
// contacts of the colliders on its own object.
#include "platform/core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // ours
    Rigidbody2D* rigidbody = nullptr;     // the other body, if any
    Vector2 relativeVelocity{};
    Vector2 point{};                      // first contact point, world space
    Vector2 normal{};                     // from ours towards the other
};

class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace Engine
