// The classic mode: touches on the empty screen blow up balloons, touches on balloons pop
// them, pushes go left, down, down-left or nowhere, and balloons stay on screen.
#include <gtest/gtest.h>

#include <map>

#include "game/classic/Balloon.h"
#include "game/classic/ClassicBalloonsManager.h"
#include "game/classic/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/GameScene.h"
#include "tests/support/DrawnFrame.h"

using namespace Engine;
using GameTest::GameScene;
using ClassicBalloons::Balloon;

namespace {
std::vector<Balloon*> Balloons() { return World::Get().FindObjectsOfType<Balloon>(); }

// Counts the recorded voices whose clip name begins with "laugh_", whichever laugh was picked.
// Calling rfind with position 0 can match at the start of the name and nowhere else; voices
// without a clip are passed over.
int LaughsHeard(const GameScene& s) {
    int n = 0;
    for (const auto& v : s.heard.Voices())
        if (v.request.clip && v.request.clip->name().rfind("laugh_", 0) == 0) ++n;
    return n;
}

// Face balloon bodies drawn now (the test content's colour balloons "c0" to "c4").
std::vector<Testing::DrawnPicture> BodiesDrawn() {
    // The length check keeps out longer picture names that also begin with c.
    std::vector<Testing::DrawnPicture> out;
    for (const auto& p : Testing::DrawnFrame::Capture().pictures)
        if (p.sprite.size() == 2 && p.sprite[0] == 'c') out.push_back(p);
    return out;
}
}  // namespace

TEST(Classic, ATapOnTheEmptyScreenBlowsUpABalloonThereWithALaughAndAPuffAndATapOnItBurstsIt) {
    GameScene s("02_Classic");
    s.h.Step(2);
    const Vector2 at{900, 300};
    s.TapScreen(at);
    EXPECT_EQ(LaughsHeard(s), 1);
    EXPECT_EQ(s.HeardAt("inflate").size(), 1u);
    s.h.RunSeconds(0.4f);  // blown up to its full size
    auto bodies = BodiesDrawn();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_LT(std::hypot(bodies[0].Center().x - at.x, bodies[0].Center().y - at.y), 60.f);
    // Without this the laugh and the puff of blowing up would still be in the recording, and the
    // checks after the second tap would not describe the burst alone.
    s.heard.Clear();
    s.TapScreen(bodies[0].Center());
    EXPECT_EQ(s.HeardAt("explotion").size(), 1u);
    EXPECT_EQ(LaughsHeard(s), 0);
    EXPECT_TRUE(BodiesDrawn().empty());
}

TEST(Classic, AChildWhoTouchesNothingSeesAFirstBalloonBlowUpByItselfInTheMiddle) {
    {
        // The inner scope ends this scene before the next one is built, since both would use the
        // same global World and manager instances.
        GameScene s("02_Classic");
        s.h.RunSeconds(ClassicBalloons::Spawner::FIRST_HINT_SECONDS - 0.1f);
        EXPECT_TRUE(BodiesDrawn().empty());
        // The checks bracket the hint: nothing 0.1 s before it is due, one balloon 0.5 s after.
        s.h.RunSeconds(0.6f);
        auto bodies = BodiesDrawn();
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_NEAR(bodies[0].Center().x, Screen::width() / 2.f, Screen::width() * 0.1f);
        EXPECT_EQ(LaughsHeard(s), 1);
        EXPECT_EQ(s.HeardAt("inflate").size(), 1u);
        s.h.RunSeconds(20);
        EXPECT_EQ(BodiesDrawn().size(), 1u);  // one hint only
    }
    GameScene s("02_Classic");  // a child who taps first needs no hint
    s.h.Step(2);
    s.TapWorld({-3, 0, 0});
    // Popping the balloon leaves the screen as empty as at the start, so this shows that an
    // earlier tap, not a balloon in view, is what cancels the hint.
    s.TapScreen(BodiesDrawn().at(0).Center());
    s.h.RunSeconds(10);
    EXPECT_TRUE(BodiesDrawn().empty());
}

TEST(Classic, ATouchCircleIsAtLeastTenMillimetresAcrossAndTheBalloonOnTopWins) {
    GameScene s("02_Classic");
    // Without a push the balloons stay close to where they were tapped, which the distances below
    // rely on.
    ClassicBalloons::ClassicBalloonsManager::Instance->initialBalloonForce = 0;
    s.h.Step(2);
    struct Dpi {
        // The DPI is global to the process. Restoring it in a destructor also covers a failed
        // ASSERT, which returns from the test early.
        explicit Dpi(float v) : saved(Screen::dpi()) { Screen::SetDpi(v); }
        ~Dpi() { Screen::SetDpi(saved); }
        float saved;
    } dense(480);  // 10 mm: 189 px, 1.31 units at 72 px a unit
    s.TapWorld({-4, 0, 0});
    s.h.RunSeconds(0.4f);
    ASSERT_EQ(Balloons().size(), 1u);
    const Vector3 centre = Balloons().front()->_spriteRenderer->transform().position() + Vector3{0, 0.2f, 0};
    s.heard.Clear();
    // 10 mm at 480 dpi is 480 / 25.4 * 10 = 189 px, or 2.62 units across. The circle therefore
    // reaches 1.31 units from its centre, and a touch 1.15 away still counts.
    s.TapWorld(centre + Vector3{1.15f, 0, 0});  // beside the picture, inside a fingertip
    EXPECT_EQ(s.HeardAt("explotion").size(), 1u);
    EXPECT_TRUE(Balloons().empty());

    // Two balloons whose circles overlap: the later one is drawn on top and takes the touch.
    s.TapWorld({-1, 0, 0});
    // The taps are 1.8 units apart: more than the radius of 1.31, so this one makes a new balloon
    // instead of popping the first, yet less than two radii, so the circles overlap.
    s.TapWorld({0.8f, 0, 0});
    s.h.RunSeconds(0.4f);
    ASSERT_EQ(Balloons().size(), 2u);
    // The order of the search result is not relied on; the lower sortingOrder tells which balloon
    // lies underneath.
    Balloon* under = Balloons()[0]->_spriteRenderer->sortingOrder < Balloons()[1]->_spriteRenderer->sortingOrder ? Balloons()[0] : Balloons()[1];
    // About 0.9 units from both centres and so inside both circles, which leaves the drawing order
    // to decide.
    s.TapWorld({-0.1f, 0.2f, 0});
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_EQ(Balloons().front(), under);
}

TEST(Classic, TouchOnTheEmptyScreenBlowsUpOneBalloonThereAndATouchOnItPopsIt) {
    GameScene s("02_Classic");
    s.h.Step(2);
    ASSERT_EQ(Balloons().size(), 0u);
    s.TapWorld({2, 1, 0});
    ASSERT_EQ(Balloons().size(), 1u);
    Balloon* b = Balloons().front();
    EXPECT_LT(Vector3::Distance(b->transform().position(), {2, 1, 0}), 0.1f);
    s.TapWorld(b->transform().position() + Vector3{0, 0.2f, 0});
    EXPECT_EQ(Balloons().size(), 0u);  // popped, and no new one
    // The popped balloon still belongs to the pool, and the pop did not make the pool create a
    // second one.
    EXPECT_EQ(ClassicBalloons::Spawner::Instance->balloonsPool->CountAll(), 1);
}

TEST(Classic, PushesGoLeftDownDownLeftOrNowhereInEqualShares) {
    GameScene s("02_Classic");
    s.h.Step(2);
    std::map<std::pair<int, int>, int> seen;
    const int N = 400;
    for (int i = 0; i < N; ++i) {
        s.TapWorld({0, 0, 0});
        ASSERT_EQ(Balloons().size(), 1u);
        Balloon* b = Balloons().front();
        const Vector2 v = b->_rb->velocity();
        // Reduces the velocity to a sign for each axis, with a dead zone of 0.1: (-3, 0.02) counts
        // as (-1, 0).
        seen[{v.x < -0.1f ? -1 : (v.x > 0.1f ? 1 : 0), v.y < -0.1f ? -1 : (v.y > 0.1f ? 1 : 0)}]++;
        // Pops the balloon directly, so the next tap at the same spot meets an empty screen and
        // makes a new one.
        b->OnPointerDown(PointerEventData{});
    }
    // Each outcome is due 400 / 4 = 100 times, give or take 28, which is about three standard
    // deviations. Reading a missing key from the map yields 0, so an outcome that never came up
    // fails here.
    for (auto key : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{-1, -1}, std::pair{0, 0}})
        EXPECT_NEAR(seen[key], N / 4, N * 0.07) << key.first << "," << key.second;
    const int allowed = seen[{-1, 0}] + seen[{0, -1}] + seen[{-1, -1}] + seen[{0, 0}];
    EXPECT_EQ(allowed, N);  // never right or up
}

TEST(Classic, NoForceMeansNoPush) {
    GameScene s("02_Classic");
    ClassicBalloons::ClassicBalloonsManager::Instance->initialBalloonForce = 0;
    s.h.Step(2);
    for (int i = 0; i < 20; ++i) {
        s.TapWorld({0, 0, 0});
        Balloon* b = Balloons().front();
        // Just x is checked, because balloons float up and can gain vertical speed without any
        // push.
        EXPECT_LT(std::abs(b->_rb->velocity().x), 1e-3f);
        b->OnPointerDown(PointerEventData{});
    }
}

TEST(Classic, BalloonsFloatUpAndStayOnScreen) {
    GameScene s("02_Classic");
    s.h.Step(2);
    // The spots are at least 2 units apart, since a tap that landed on an earlier balloon would
    // pop it instead of adding one.
    for (float x : {-6.f, -2.f, 0.f, 3.f, 6.f}) s.TapWorld({x, -3, 0});
    ASSERT_EQ(Balloons().size(), 5u);
    const float startY = Balloons().front()->transform().position().y;
    s.h.RunSeconds(40);
    const Rect view = Camera::main()->WorldView();
    for (Balloon* b : Balloons()) {
        const Vector3 p = b->transform().position();
        EXPECT_TRUE(view.Contains({p.x, p.y})) << p.x << "," << p.y;
    }
    EXPECT_GT(Balloons().front()->transform().position().y, startY + 2);
}

// (-1, -1) has length 1.414, so each part becomes -1 / 1.414 = -0.7071 and a diagonal push is no
// stronger than a straight one. (0, 0) has no direction; dividing by its length would give NaN, so
// it must come back as zero.
TEST(PushDirection, NormalisesAndKeepsZero) {
    EXPECT_EQ(Balloon::PushDirection(0, 0), (Vector2{0, 0}));
    EXPECT_EQ(Balloon::PushDirection(-1, 0), (Vector2{-1, 0}));
    const Vector2 d = Balloon::PushDirection(-1, -1);
    EXPECT_NEAR(d.x, -0.7071f, 1e-4);
    EXPECT_NEAR(d.y, -0.7071f, 1e-4);
}

TEST(Classic, WallsSitAtTheMiddleOfTheirScreenEdges) {
    GameScene s("02_Classic");
    s.h.Step(2);
    struct Case { const char* name; Vector2 viewport; };
    for (Case c : {Case{"WallUp", {0.5f, 1}}, Case{"WallDown", {0.5f, 0}}, Case{"WallLeft", {0, 0.5f}}, Case{"WallRight", {1, 0.5f}}}) {
        GameObject* wall = World::Get().Find(c.name);
        ASSERT_NE(wall, nullptr) << c.name;
        // Viewport coordinates run from 0 at the left and bottom edges to 1 at the right and top,
        // so the expected places hold for any window size.
        const Vector3 v = Camera::main()->WorldToViewportPoint(wall->transform().position());
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4) << c.name;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4) << c.name;
        EXPECT_FLOAT_EQ(wall->transform().position().z, 0.f);
    }
}
