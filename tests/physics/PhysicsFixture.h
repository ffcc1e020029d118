/*
 * Builds small 2D physics worlds for tests: balls that have a body and a circle collider, and a
 * closed box of edge walls, all made through one harness that also moves time on.
 */
#pragma once
#include "platform/physics/Physics2D.h"
#include "tests/support/Harness.h"

namespace PhysicsTest {

struct Scene {
    Testing::Harness h;

    Engine::GameObject& Ball(Engine::Vector2 at, float radius = 0.5f) {
        Engine::GameObject& go = h.Create("Ball");
        go.transform().SetPosition({at.x, at.y, 0});
        go.AddComponent<Engine::Rigidbody2D>();
        go.AddComponent<Engine::CircleCollider2D>().SetRadius(radius);
        return go;
    }
    // Four edge walls around the box from (-w, -h) to (w, h).
    void Walls(float w, float hgt) {
        const Engine::Vector2 corners[] = {{-w, -hgt}, {w, -hgt}, {w, hgt}, {-w, hgt}};
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject& wall = h.Create("Wall");
            // The modulo closes the box: the fourth wall runs from corner 3 back to corner 0.
            wall.AddComponent<Engine::EdgeCollider2D>().SetPoints({corners[i], corners[(i + 1) % 4]});
        }
    }
    void Seconds(float s) { h.RunSeconds(s); }
};

}  // namespace PhysicsTest
