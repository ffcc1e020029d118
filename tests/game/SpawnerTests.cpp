// The spawner's choices over many balloons (fixed seed), its cycles and the bubble rate.
#include <gtest/gtest.h>

#include <map>

#include "game/main/Balloon.h"
#include "game/main/BubbleTrail.h"
#include "game/main/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "tests/game/GameContent.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using namespace MainGame;
using GameTest::GameScene;

namespace {
// Viewport coordinates run from 0 at the left or bottom edge of the camera's view to 1 at the
// opposite edge, so the bounds in these tests hold for whatever size the view has.
float ViewportX(const Balloon& b) { return Camera::main()->WorldToViewportPoint(b.transform().position()).x; }
}  // namespace

TEST(MainSpawner, TargetShareAndStartColumnsOverManyBalloons) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    Spawner& spawner = *Spawner::Instance;
    MainGameManager& m = *s.manager();
    // The expected target share further down rests on five kinds of balloon: 0.2 + 0.8 / 5 = 0.36.
    ASSERT_EQ(m.totalIndex, 5);
    // With 4000 draws the standard deviation is about 0.008 for a share of 0.36 and 0.005 for
    // 0.10, so the tolerances of 0.03 and 0.02 are each about four deviations wide.
    const int N = 4000;
    int targets = 0, atLeftEdge = 0;
    for (int i = 0; i < N; ++i) {
        Ref<Balloon> b = spawner.balloonsPool->Get();
        ASSERT_TRUE(b);
        targets += b->index() == m.currentIndexTarget;
        const float x = ViewportX(*b);
        ASSERT_GE(x, 0.1f - 1e-4f);
        ASSERT_LE(x, 0.9f + 1e-4f);
        atLeftEdge += x < 0.1f + 1e-4f;
        const float y = Camera::main()->WorldToViewportPoint(b->transform().position()).y;
        ASSERT_NEAR(y, -0.2f, 1e-3f);
        // The same balloon is handed out again in the next round, so a tween still running on its
        // transform would carry over into that round.
        Tweens::Kill(&b->transform());
        spawner.balloonsPool->Release(b);
    }
    // 20 % forced plus a fifth of the other 80 %.
    EXPECT_NEAR(static_cast<double>(targets) / N, 0.36, 0.03);
    // Every draw below 0.1 lands on the edge column: about a tenth.
    EXPECT_NEAR(static_cast<double>(atLeftEdge) / N, 0.10, 0.02);
    EXPECT_LE(spawner.balloonsPool->CountAll(), 1);  // one balloon reused throughout
}

TEST(MainSpawner, UntouchedBalloonsRiseForSixToTwelveSecondsToTheirEndColumn) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    Spawner& spawner = *Spawner::Instance;
    // The spawner's own cycle has to be off, or it could take finished balloons back out of the
    // pool while their rise times are being collected.
    spawner.StopGame();
    std::vector<Ref<Balloon>> balloons;
    for (int i = 0; i < 150; ++i) balloons.push_back(spawner.balloonsPool->Get());
    const double t0 = Time::time();
    std::map<Balloon*, double> gone;
    // The callback runs as the stop condition and notes the first time it finds a balloon
    // inactive. The limit of 13 s leaves a second beyond the longest rise of 12 s.
    s.RunUntil(13.f, [&] {
        for (auto& b : balloons)
            if (!b->gameObject().activeSelf() && !gone.count(b.Get())) {
                gone[b.Get()] = Time::time() - t0;
                // The position is read after the balloon went inactive, so this also relies on it
                // staying where its rise ended.
                const float x = ViewportX(*b);
                EXPECT_GE(x, 0.1f - 1e-3f);
                EXPECT_LE(x, 0.9f + 1e-3f);
                EXPECT_NEAR(Camera::main()->WorldToViewportPoint(b->transform().position()).y, 1.2f, 1e-3f);
            }
        return gone.size() == balloons.size();
    });
    ASSERT_EQ(gone.size(), balloons.size());
    double shortest = 99, longest = 0;
    for (auto& [b, t] : gone) {
        shortest = std::min(shortest, t);
        longest = std::max(longest, t);
    }
    EXPECT_GE(shortest, 6.0);
    // A balloon's end is noticed only when the condition is next checked, hence the few frames of
    // slack on the upper bound.
    EXPECT_LE(longest, 12.0 + 3 * Testing::Harness::FRAME);
    // If rise times are spread evenly over 6 to 12 s, the chance that none of 150 falls in a given
    // half second at one end is (11/12)^150, about two in a million.
    EXPECT_LT(shortest, 6.5);  // spread over the whole range
    EXPECT_GT(longest, 11.5);
}

TEST(MainSpawner, StartingTwiceLeavesOneCycleThatStops) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    Spawner& spawner = *Spawner::Instance;
    spawner.StartGame();
    spawner.StartGame();
    // The condition never becomes true, so the full 20 seconds are played.
    s.RunUntil(20.f, [] { return false; });
    const int released = spawner.balloonsPool->CountAll();
    // About one balloon every 0.75 s, not two.
    EXPECT_LT(released, 20 / 0.75 * 1.35);
    spawner.StopGame();
    const int active = spawner.balloonsPool->CountActive();
    s.RunUntil(3.f, [] { return false; });
    // With the cycle stopped, the active count may fall as balloons finish but must not grow, and
    // the pool must not have made new ones.
    EXPECT_LE(spawner.balloonsPool->CountActive(), active);
    EXPECT_EQ(spawner.balloonsPool->CountAll(), released);
    EXPECT_FALSE(spawner.IsSpawning());
}

TEST(BubbleTrail, FrameStepFollowsTheRefreshRate) {
    struct Case { int hz, step; };
    // The steps match five for each whole 30 Hz: 59 / 30 counts as 1 and gives 5, 120 / 30 is 4
    // and gives 20, and 29 does not reach the first step.
    for (Case c : {Case{60, 10}, Case{120, 20}, Case{59, 5}, Case{30, 5}, Case{29, 0}})
        EXPECT_EQ(BubbleTrail::FrameStep(c.hz), c.step) << c.hz;
}
