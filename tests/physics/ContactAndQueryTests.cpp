/*
 * Checks which colliders meet, who hears of it and what point queries find. A listener component
 * on a ball counts the callbacks, while other tests read resting heights or the names a query
 * returns. The later tests change the setup during the run, by layer rules, by adding and removing
 * a rigid body or by moving a parent, and expect existing colliders to follow. Most heights come
 * from one sum: the top of the support plus half the size of what rests on it.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// Collision and trigger callbacks write the same lastOther, so it holds the most recent contact of
// either kind.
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
    // The zone's trigger wrote this field as well, so finding "Floor" here shows that the floor
    // contact came after it.
    EXPECT_EQ(listener.lastOther, "Floor");
    EXPECT_EQ(listener.hits, 1);
    EXPECT_LT(std::fabs(zone.transform().position().y), 1e-6);  // triggers do not push
    // The floor's top is at -2 + 0.5 = -1.5. The limit of -1.8 is loose and only has to show that
    // the ball did not fall through.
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
    // The ball rested at about -0.25, and half a second of free fall adds about 1.25, which takes
    // it to about -1.5.
    EXPECT_LT(ball.transform().position().y, -1);  // falls once the floor is gone
}

// The queries run without a single step, so colliders must be found as soon as they are created,
// with their position, scale and rotation applied.
TEST_F(ContactTest, OverlapPointFindsCollidersNearestFirst) {
    GameObject& back = h.Create("Back");
    // Creation order and depth disagree on purpose in this setup: "Back" is made first at z 5 and
    // "Front" second at z -1, and the smaller z must come first.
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
    // Its circle would cover the first two query points, so its absence from those results shows
    // that inactive objects are skipped.
    GameObject& hidden = h.Create("Hidden");
    hidden.AddComponent<CircleCollider2D>().SetRadius(3);
    hidden.SetActive(false);

    auto names = [](Vector2 p) {
        std::vector<std::string> out;
        for (auto* c : Physics2D::OverlapPointAll(p)) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names({0.2f, 0}), (std::vector<std::string>{"Front", "Back"}));
    // The point is 2.5 to the side of the front circle's centre, beyond its radius of 1, but
    // inside the 4 by 4 box.
    EXPECT_EQ(names({-1.5f, 1.5f}), (std::vector<std::string>{"Back"}));
    // The scale of 2 doubles the radius, so the circle spans x from 8 to 12: 11.8 is inside and
    // 12.2 outside.
    EXPECT_EQ(names({11.8f, 0}), (std::vector<std::string>{"Scaled"}));
    EXPECT_TRUE(names({12.2f, 0}).empty());
    // After the quarter turn the box reaches 2 up and down but only 0.5 sideways, so 1.8 hits
    // upwards and misses sideways.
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
    // The child has no rigid body of its own, so its collider belongs to the nearest one above it,
    // the parent's.
    EXPECT_EQ(child.GetComponent<CircleCollider2D>()->attachedRigidbody(), &rb);
    rb.SetVelocity({2, 0});
    h.RunSeconds(1);
    // The child starts at 1 and the parent moves 2, which gives 3.
    EXPECT_NEAR(child.transform().position().x, 3, 0.05);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0})->gameObject().name(), "Child");
}

// Balls dropped on a floor, each on an object layer; the matrix decides who lands.
TEST_F(ContactTest, LayerMatrixDecidesWhoCollidesAndQueriesStillFindEveryone) {
    Physics2D::SetGravity({0, -10});
    Physics2D::IgnoreLayerCollision("Ghost", "Default");
    // An empty mask switches off collisions with every layer, its own included, as the third check
    // below confirms.
    Physics2D::SetLayerCollisionMask("TouchOnly", {});
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision("Default", "Ghost"));  // the matrix is symmetric
    // Ignoring one pair leaves the layer's other pairs alone, so ghosts still collide with each
    // other.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision("Ghost", "Ghost"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision("TouchOnly", "TouchOnly"));
    GameObject& floor = h.Create("Floor");
    floor.transform().SetPosition({0, -2, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({20, 1});
    struct Case { const char* layer; float x; bool lands; };
    const Case cases[] = {{"", -3, true}, {"Ghost", 0, false}, {"TouchOnly", 3, false}};
    std::vector<GameObject*> balls;
    for (const Case& c : cases) {
        GameObject& go = h.Create(c.layer);
        go.layer = c.layer;
        go.transform().SetPosition({c.x, 0, 0});
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        balls.push_back(&go);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), balls[2]->GetComponent<Collider2D>());  // out of the pair finding, still touchable
    h.RunSeconds(1.5f);
    for (size_t i = 0; i < balls.size(); ++i) {
        // A ball that lands rests near -1.25. One that passes the floor has fallen about 11 units
        // after 1.5 s, far below the -3 asked for.
        const float y = balls[i]->transform().position().y;
        if (cases[i].lands)
            EXPECT_GT(y, -1.5f - 0.25f - 0.05f) << cases[i].layer;
        else
            EXPECT_LT(y, -3) << cases[i].layer;
    }
    // Changing the matrix rebuilds what exists: the ghost now lands on a second floor.
    Physics2D::IgnoreLayerCollision("Ghost", "Default", false);
    // The ghost is still above this floor, at about -11, when the rule changes. The box is 4 wide,
    // so it lies under the ghost at x 0 and not under the other two balls.
    GameObject& lower = h.Create("Lower");
    lower.transform().SetPosition({0, -20, 0});
    lower.AddComponent<BoxCollider2D>().SetSize({4, 1});
    h.RunSeconds(2.5f);
    EXPECT_NEAR(balls[1]->transform().position().y, -19.5f + 0.25f, 0.05f);
}

// A rigid body added above a static collider takes it along; removed, it leaves the collider
// standing where it was.
TEST_F(ContactTest, CollidersMoveBetweenBodiesWhenARigidBodyComesAndGoes) {
    Physics2D::SetGravity({0, -10});
    GameObject& floor = h.Create("Floor");
    floor.transform().SetPosition({0, -3, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    GameObject& crate = h.Create("Crate");
    GameObject& side = World::Get().CreateObject("Side", &crate.transform());
    side.AddComponent<BoxCollider2D>().SetSize({1, 1});
    h.RunSeconds(0.5f);
    // Compared exactly, because a collider without a rigid body must not move at all.
    EXPECT_EQ(crate.transform().position().y, 0);  // static while it has no body
    auto& rb = crate.AddComponent<Rigidbody2D>();
    h.RunSeconds(1.5f);
    // The floor's top is at -2.5 and the child's box is centred on the crate, so the crate settles
    // half a box higher, at -2.
    EXPECT_NEAR(crate.transform().position().y, -2.5f + 0.5f, 0.05f);  // fell with its child's box and landed
    Destroy(rb);
    // Lets the removal take effect before the height is noted, so that the comparison below starts
    // from the standing collider.
    h.Step();
    const float y = crate.transform().position().y;
    h.RunSeconds(0.5f);
    EXPECT_EQ(crate.transform().position().y, y);
    // and the box stands as a static collider: a ball dropped on it lands on top
    GameObject& ball = Ball({0, 0}, 0.25f);
    h.RunSeconds(1.5f);
    // Half the box and the ball's radius put the ball 0.75 above the crate's centre, at about
    // -1.25.
    EXPECT_NEAR(ball.transform().position().y, y + 0.5f + 0.25f, 0.05f);
}

// A static collider on a child follows its parent's moves, not only its own.
TEST_F(ContactTest, StaticColliderFollowsAMovedParent) {
    Physics2D::SetGravity({0, -10});
    GameObject& shelf = h.Create("Shelf");
    GameObject& board = World::Get().CreateObject("Board", &shelf.transform());
    board.AddComponent<BoxCollider2D>().SetSize({2, 0.5f});
    // Gives the collider a frame at its old place first, so the move of the parent has to be
    // carried over to an existing shape.
    h.Step();
    shelf.transform().SetPosition({6, -1, 0});
    GameObject& ball = Ball({6, 1}, 0.25f);
    h.RunSeconds(1.5f);
    // The board is 0.5 high and centred at -1, so its top is at -0.75 and the ball rests at -0.5.
    EXPECT_NEAR(ball.transform().position().y, -1 + 0.25f + 0.25f, 0.05f);
}
