#pragma once
// The 2D physics world (Box2D underneath): stepped once per engine fixed step, right after
// FixedUpdate; world queries for the event system and game code.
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
    // Raised after every physics step.
    static Event<>& onStep();
    // Steps the world by `seconds` now (tests and tools; the engine steps it by itself).
    static void Simulate(float seconds);
};

}  // namespace Engine
