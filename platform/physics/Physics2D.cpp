/*
 * Forwards static calls to the single PhysicsWorld2D, which holds the gravity, the layer matrix
 * and the registered colliders. Point queries test the colliders' own shapes, so they need no step
 * first. Gravity is read at the start of a step, while a layer change rebuilds registered
 * colliders at once.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/ScratchPool.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace Engine {

Vector2 Physics2D::gravity() { return PhysicsWorld2D::Get().gravity; }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld2D::Get().gravity = g; }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    std::vector<Collider2D*> out;
    OverlapPointAll(worldPoint, out);
    return out;
}

void Physics2D::OverlapPointAll(Vector2 worldPoint, std::vector<Collider2D*>& out) {
    PhysicsWorld2D::Get().OverlapPointAll(worldPoint, out);
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    static ScratchPool<Collider2D*> scratch;
    auto hits = scratch.Borrow();
    OverlapPointAll(worldPoint, *hits);
    return hits->empty() ? nullptr : hits->front();
}

void Physics2D::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    PhysicsWorld2D::Get().SetLayersCollide(a, b, !ignore);
}
void Physics2D::SetLayerCollisionMask(std::string_view layer, std::initializer_list<std::string_view> collidesWith) {
    PhysicsWorld2D::Get().SetCollisionMask(layer, collidesWith);
}
bool Physics2D::GetIgnoreLayerCollision(std::string_view a, std::string_view b) { return !PhysicsWorld2D::Get().LayersCollide(a, b); }

Event<>& Physics2D::onStep() { return PhysicsWorld2D::Get().stepped; }

void Physics2D::Simulate(float seconds) {
    // A step of zero would leave the remaining time unchanged and the loop endless.
    float step = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    // 0.05 s at a 0.02 step runs 0.02, 0.02 and 0.01; the cutoff keeps a tiny rounding remainder
    // from becoming one more step.
    for (float left = seconds; left > 1e-6f; left -= step) PhysicsWorld2D::Get().Step(left < step ? left : step);
}

}  // namespace Engine
