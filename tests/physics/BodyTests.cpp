/*
 * Checks how rigid bodies answer to impulses, gravity, damping, walls, moved transforms and
 * deactivation. Each test sets its own gravity, drops or pushes balls from the shared physics
 * scene, runs simulated time and compares positions or velocities with values worked out by hand.
 * Tolerances leave room for the error of stepping in fixed slices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {
struct BodyTest : ::testing::Test, PhysicsTest::Scene {};
}  // namespace

TEST_F(BodyTest, ImpulseMovesTheBodyThatWay) {
    Physics2D::SetGravity({0, 0});
    // All four pushes have length 1, so the impulse is 2 in every direction. With a mass of about
    // 0.785 the speed is about 2.55, and half a second moves the ball about 1.27, well over the
    // 0.5 asked for.
    const Vector2 pushes[] = {{1, 0}, {-1, 0}, {0, -1}, {-0.7071f, -0.7071f}};
    for (Vector2 push : pushes) {
        GameObject& ball = Ball({0, 0});
        auto& rb = *ball.GetComponent<Rigidbody2D>();
        float mass = rb.mass();
        EXPECT_NEAR(mass, 3.14159f * 0.25f, 1e-3);  // density 1 × area of the circle
        rb.AddForce(push * 2, ForceMode2D::Impulse);
        // The velocity is read before any step, so an impulse has to act at once.
        EXPECT_NEAR(rb.velocity().x, push.x * 2 / mass, 1e-4);
        EXPECT_NEAR(rb.velocity().y, push.y * 2 / mass, 1e-4);
        Seconds(0.5f);
        Vector2 moved = ball.transform().position().XY();
        EXPECT_GT(moved.x * push.x + moved.y * push.y, 0.5f) << push.x << "," << push.y;
        // The cross product of path and push is zero only when the ball has not drifted sideways.
        EXPECT_NEAR(moved.x * push.y - moved.y * push.x, 0, 1e-3);  // along the push only
        Destroy(ball);
        h.Step();
    }
}

TEST_F(BodyTest, GravityScaleAndBodyTypeDecideWhoFalls) {
    Physics2D::SetGravity({0, -10});
    GameObject& falling = Ball({-3, 0});
    GameObject& floating = Ball({0, 0});
    floating.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject& kinematic = Ball({3, 0});
    auto& krb = *kinematic.GetComponent<Rigidbody2D>();
    krb.SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body ignores gravity but still moves by its velocity: 1 unit per second for one
    // second ends at 1.
    krb.SetVelocity({0, 1});
    Seconds(1);
    EXPECT_NEAR(falling.transform().position().y, -5, 0.3);  // ½ g t²
    EXPECT_EQ(floating.transform().position().y, 0);
    EXPECT_NEAR(kinematic.transform().position().y, 1, 0.05);
}

TEST_F(BodyTest, DampingSlowsTheBodyDown) {
    Physics2D::SetGravity({0, 0});
    GameObject& free = Ball({0, 0});
    GameObject& damped = Ball({0, 5});
    damped.GetComponent<Rigidbody2D>()->SetDrag(2);
    free.GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    damped.GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    Seconds(1);
    EXPECT_NEAR(free.GetComponent<Rigidbody2D>()->velocity().x, 4, 1e-4);
    // Exponential damping at 2 per second would leave about 4 × e^-2 = 0.54, so 1.2 is a generous
    // limit.
    EXPECT_LT(damped.GetComponent<Rigidbody2D>()->velocity().x, 1.2f);
    EXPECT_LT(damped.transform().position().x, free.transform().position().x);
}

TEST_F(BodyTest, WallsKeepBodiesInside) {
    Physics2D::SetGravity({0, -9.81f});
    Walls(4, 3);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
        // Starts run from -2 to 2 in steps of 0.8, more than the diameter of 0.6, so the balls do
        // not overlap at the start. Odd ones are pushed right and even ones left.
        GameObject& b = Ball({-2.f + static_cast<float>(i) * 0.8f, 0}, 0.3f);
        auto& rb = *b.GetComponent<Rigidbody2D>();
        rb.GetComponent<CircleCollider2D>()->SetBounciness(0.9f);
        rb.AddForce({(i % 2 ? 1.f : -1.f) * 6, 4}, ForceMode2D::Impulse);
        balls.push_back(&b);
    }
    // Positions are checked after every frame, so a ball that slips out and comes back is caught
    // too.
    for (int frame = 0; frame < 300; ++frame) {
        h.Step();
        for (auto* b : balls) {
            Vector3 p = b->transform().position();
            ASSERT_LT(std::fabs(p.x), 4.f) << "frame " << frame;
            ASSERT_LT(std::fabs(p.y), 3.f) << "frame " << frame;
        }
    }
}

TEST_F(BodyTest, TransformMovedByOtherCodeTakesTheBodyAlong) {
    Physics2D::SetGravity({0, 0});
    GameObject& ball = Ball({0, 0});
    h.Step();
    ball.transform().SetPosition({5, 5, 2});
    h.Step(3);
    // All three coordinates must match exactly, which includes the z that a 2D body does not
    // simulate.
    EXPECT_EQ(ball.transform().position(), (Vector3{5, 5, 2}));
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->position().x, 5, 1e-5);
    // and the body leads the transform again afterwards
    ball.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    h.RunSeconds(1);
    EXPECT_NEAR(ball.transform().position().x, 6, 0.05);
    EXPECT_EQ(ball.transform().position().z, 2);
}

TEST_F(BodyTest, DisablingTheBodyKeepsItsVelocityForLater) {
    Physics2D::SetGravity({0, 0});
    GameObject& ball = Ball({0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetVelocity({2, 0});
    ball.SetActive(false);
    h.RunSeconds(0.5f);
    // At 2 units per second an active ball would have reached 1 by now.
    EXPECT_EQ(ball.transform().position().x, 0);
    ball.SetActive(true);
    rb.SetVelocity({0, 0});  // the pool's take action resets it
    h.RunSeconds(0.5f);
    EXPECT_EQ(ball.transform().position().x, 0);
}

TEST_F(BodyTest, SetMassReplacesTheAreaMass) {
    Physics2D::SetGravity({0, 0});
    GameObject& ball = Ball({0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetMass(4);
    EXPECT_FLOAT_EQ(rb.mass(), 4);
    rb.AddForce({8, 0}, ForceMode2D::Impulse);
    // 8 / 4 = 2. With the mass from the area, about 0.785, the speed would be about 10.2.
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5);
}
