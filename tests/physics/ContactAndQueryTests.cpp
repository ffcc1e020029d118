#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

struct BallListener : Component, CollisionListener2D {
    int hits = 0, exits = 0, triggers = 0;
    std::string lastOther;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        lastOther = c.collider->gameObject().name();
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D& other) override {
        ++triggers;
        lastOther = other.gameObject().name();
    }
};

struct ContactTest : ::testing::Test, PhysicsTest::Scene {};

}  // namespace

TEST_F(ContactTest, CollisionsAndTriggersReachListenersOnTheObject) {
    Physics2D::SetGravity({0, -10});
    GameObject& floor = h.Create("Floor");
    floor.transform().SetPosition({0, -2, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    GameObject& zone = h.Create("Zone");
    zone.AddComponent<BoxCollider2D>().SetTrigger(true);
    GameObject& ball = Ball({0, 2}, 0.25f);
    auto& listener = ball.AddComponent<BallListener>();
    h.RunSeconds(0.8f);
    EXPECT_EQ(listener.triggers, 1);  // fell through the trigger zone
    EXPECT_EQ(listener.lastOther, "Floor");
    EXPECT_EQ(listener.hits, 1);
    EXPECT_LT(std::fabs(zone.transform().position().y), 1e-6);  // triggers do not push
    EXPECT_GT(ball.transform().position().y, -1.5f - 0.25f - 0.05f);  // resting on the floor
}

TEST_F(ContactTest, DestroyedColliderSendsNothingMore) {
    Physics2D::SetGravity({0, -10});
    GameObject& floor = h.Create("Floor");
    floor.transform().SetPosition({0, -1, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    GameObject& ball = Ball({0, 0}, 0.25f);
    auto& listener = ball.AddComponent<BallListener>();
    h.RunSeconds(0.5f);
    EXPECT_EQ(listener.hits, 1);
    Destroy(floor);
    h.RunSeconds(0.5f);
    EXPECT_LT(ball.transform().position().y, -1);  // falls once the floor is gone
}

TEST_F(ContactTest, OverlapPointFindsCollidersNearestFirst) {
    GameObject& back = h.Create("Back");
    back.transform().SetPosition({0, 0, 5});
    back.AddComponent<BoxCollider2D>().SetSize({4, 4});
    GameObject& front = h.Create("Front");
    front.transform().SetPosition({0.5f, 0, -1});
    front.AddComponent<CircleCollider2D>().SetRadius(1);
    GameObject& scaled = h.Create("Scaled");
    scaled.transform().SetPosition({10, 0, 0});
    scaled.transform().SetLocalScale({2, 2, 1});
    scaled.AddComponent<CircleCollider2D>().SetRadius(1);
    GameObject& turned = h.Create("Turned");
    turned.transform().SetPosition({-10, 0, 0});
    turned.transform().SetLocalRotation(90);
    turned.AddComponent<BoxCollider2D>().SetSize({4, 1});
    GameObject& hidden = h.Create("Hidden");
    hidden.AddComponent<CircleCollider2D>().SetRadius(3);
    hidden.SetActive(false);

    auto names = [](Vector2 p) {
        std::vector<std::string> out;
        for (auto* c : Physics2D::OverlapPointAll(p)) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names({0.2f, 0}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(names({-1.5f, 1.5f}), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(names({11.8f, 0}), (std::vector<std::string>{"Scaled"}));
    EXPECT_TRUE(names({12.2f, 0}).empty());
    EXPECT_EQ(names({-10, 1.8f}), (std::vector<std::string>{"Turned"}));  // long side now upright
    EXPECT_TRUE(names({-11.8f, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject().name(), "Front");
    EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), nullptr);
}

TEST_F(ContactTest, ColliderOnAChildMovesWithTheParentBody) {
    Physics2D::SetGravity({0, 0});
    GameObject& parent = h.Create("Parent");
    auto& rb = parent.AddComponent<Rigidbody2D>();
    GameObject& child = h.Create("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    EXPECT_EQ(child.GetComponent<CircleCollider2D>()->attachedRigidbody(), &rb);
    rb.SetVelocity({2, 0});
    h.RunSeconds(1);
    EXPECT_NEAR(child.transform().position().x, 3, 0.05);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0})->gameObject().name(), "Child");
}
