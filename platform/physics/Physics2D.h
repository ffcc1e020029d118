#pragma once
// The 2D physics world (Box2D underneath): stepped once per engine fixed step, right after
// FixedUpdate; world queries for the event system and game code.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {

class Physics2D {
public:
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    // Every enabled collider on an active object whose shape contains the point, nearest the
    // camera (lowest world z) first; among equal z, the latest enabled first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    // The same into `out` (emptied first), which keeps its capacity from call to call.
    static void OverlapPointAll(Vector2 worldPoint, std::vector<Collider2D*>& out);
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    // The layer collision matrix, by object layer names ("" is "Default"). Every pair of layers
    // collides until told otherwise; a layer that collides with none is left out of the pair
    // finding altogether (its colliders still answer point queries). Colliders take the
    // setting when they are next built, so set it before the scene's objects are made.
    static void IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(std::string_view layerA, std::string_view layerB);
    // The whole row of a layer: the layers it collides with (none: an empty list).
    static void SetLayerCollisionMask(std::string_view layer, std::initializer_list<std::string_view> collidesWith);
    // Raised after every physics step.
    static Event<>& onStep();
    // Steps the world by `seconds` now (tests and tools; the engine steps it by itself).
    static void Simulate(float seconds);
};

}  // namespace Engine
