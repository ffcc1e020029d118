// Full rounds of the main game on the fixed step: the intro's timeline, ten correct balloons,
// the celebration and the transition, the next game.
#include <gtest/gtest.h>

#include "game/main/Balloon.h"
#include "game/main/ModeTable.h"
#include "game/main/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIObject.h"
#include "tests/game/GameContent.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using namespace MainGame;
using GameTest::GameScene;

namespace {

constexpr float FRAME = Testing::Harness::FRAME;
// The intro's later moments shift with these two lengths; play, for example, begins at 8.2 + L1 +
// L2 seconds.
constexpr float L1 = GameTest::INTRO_SECONDS, L2 = GameTest::VOICE_SECONDS;

class MainRound : public ::testing::TestWithParam<GameMode> {};

// GoogleTest allows only letters, digits and underscores in parameter names, so ToString has to
// keep to these for each mode listed below.
std::string ModeName(const ::testing::TestParamInfo<GameMode>& info) { return ToString(info.param); }

}  // namespace

// One continuous round: each block starts from the state and the time the previous one left, so
// the blocks can't be reordered.
TEST_P(MainRound, IntroTenCorrectBalloonsCelebrationTransitionAndNextGame) {
    GameScene s("03_Main", static_cast<int>(GetParam()));
    MainGameManager* m = s.manager();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->contentMissing());
    EXPECT_EQ(m->mode(), GetParam());
    EXPECT_EQ(m->totalIndex, GameTest::ITEMS);
    ASSERT_TRUE(s.h.Log().Contains("START ANIMATION!"));
    const double t0 = Time::time() - FRAME;  // the intro began on the first frame
    Image& bubble = *m->bubbleBalloonImage;
    Image& panda = *m->_pandaBubble;
    const float floorY = m->_floorInitPosition.y, headY = m->_headInitPosition.y;
    // Turns a time on the intro's clock into the seconds still to run. The condition never holds,
    // so the whole span passes; a time already behind runs no frame.
    auto runTo = [&](double t) { s.RunUntil(static_cast<float>(t0 + t - Time::time()) + 1e-4f, [] { return false; }); };

    EXPECT_LT(m->_floor->transform().position().y, floorY - 500);  // out of view at once
    EXPECT_GT(m->_head->transform().position().y, headY + 500);
    runTo(3 + FRAME);
    EXPECT_NEAR(m->_floor->transform().position().y, floorY, 1.f);
    // One frame before the intro clip ends, neither the bubble nor the picture in it may have
    // begun to show.
    runTo(3 + L1 - FRAME);
    EXPECT_FLOAT_EQ(panda.color.a, 0.f);
    EXPECT_FLOAT_EQ(bubble.transform().localScale().x, 0.f);
    // The bubble has 0.2 s after the clip to become opaque, and the picture takes until 4.2 + L1
    // to reach full size. Two frames of slack allow for the fixed step.
    runTo(3.2 + L1 + 2 * FRAME);
    EXPECT_NEAR(panda.color.a, 1.f, 1e-3);
    runTo(4.2 + L1 + 2 * FRAME);
    EXPECT_NEAR(bubble.transform().localScale().x, 1.f, 1e-3);
    runTo(4.2 + L1 + L2 + 0.9);
    EXPECT_GT(m->_head->transform().position().y, headY + 500);  // the head waits 1 s
    EXPECT_FALSE(m->playing());
    // Sampling one frame before and one frame after 8.2 + L1 + L2 pins the start of play to that
    // moment.
    runTo(8.2 + L1 + L2 - FRAME);
    EXPECT_FALSE(m->playing());
    EXPECT_TRUE(m->targetBalloonImage->gameObject().activeSelf() == false);
    runTo(8.2 + L1 + L2 + FRAME);
    EXPECT_TRUE(m->playing());
    EXPECT_NEAR(m->_head->transform().position().y, headY, 1.f);
    EXPECT_TRUE(m->targetBalloonImage->gameObject().activeSelf());
    EXPECT_FALSE(bubble.gameObject().activeSelf());

    for (int i = 0; i < 9; ++i) ASSERT_TRUE(s.TapTargetAndWait()) << "correct balloon " << i + 1;
    // Each correct balloon is worth a tenth, so nine make 0.9 and the round must still be open.
    EXPECT_NEAR(m->currentProgress(), 0.9f, 1e-5);
    EXPECT_TRUE(m->playing());
    EXPECT_FALSE(m->IsCelebrating());
    ASSERT_TRUE(s.TapTargetAndWait());
    // Taken once the tenth balloon has landed; the wait for the transition is measured from here.
    const double end = Time::time();
    EXPECT_GE(m->currentProgress(), 1.f);
    EXPECT_FALSE(m->playing());
    EXPECT_TRUE(m->IsCelebrating());
    EXPECT_FALSE(Spawner::Instance->IsSpawning());

    // A correct balloon arriving during the celebration: more progress, no second celebration.
    Ref<Balloon> late = Spawner::Instance->balloonsPool->Get();
    // Spawning has stopped, so the balloon comes straight from the pool. It is touched through its
    // own handler, which spares it from having to be in view.
    late->Init(m->currentIndexTarget);
    late->OnPointerDown(PointerEventData{});
    s.RunUntil(1.5f, [] { return false; });
    // The eleventh tenth should bring 1.1; the limit of 1.05 lies halfway between that and a
    // progress stuck at 1.0.
    EXPECT_GT(m->currentProgress(), 1.05f);
    EXPECT_EQ(s.h.Log().Count("[MainGameManager] celebration"), 1);

    // The transition has to appear between 12.9 and about 13.2 s after the last balloon: still
    // hidden here, shown after the next 0.3 s.
    s.RunUntil(static_cast<float>(end + 12.9 - Time::time()), [] { return false; });
    EXPECT_FALSE(m->IsTransitionShown());
    s.RunUntil(0.3f, [] { return false; });
    EXPECT_TRUE(m->IsTransitionShown());
    // Leaves time for the fade and the rainbow to finish before their final values are checked.
    s.RunUntil(0.5f, [] { return false; });
    EXPECT_FLOAT_EQ(m->m_transitionCanvasGroup->alpha, 1.f);
    EXPECT_FLOAT_EQ(m->m_transitionRainbow->fillAmount(), 1.f);

    // The next button, pressed like a finger, starts a new game of the same mode.
    GameObject* next = World::Get().Find("NextButton");
    ASSERT_NE(next, nullptr);
    const Vector2 p = UI::PointerDriver::CenterOf(*UI::RectOf(*next));
    UI::PointerDriver::Press(p);
    s.h.Step();
    UI::PointerDriver::Release(p);
    s.h.Step(2);
    // The first entry came from the scene's own start, the second from the button. The ads adapter
    // in this scene never fills, so no ad holds the new game back.
    EXPECT_EQ(s.h.Log().Count("START ANIMATION!"), 2);
    EXPECT_FALSE(m->IsTransitionShown());
    EXPECT_FLOAT_EQ(m->currentProgress(), 0.f);
    EXPECT_EQ(m->mode(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MainRound,
                         ::testing::Values(GameMode::faces, GameMode::shapes, GameMode::letters, GameMode::numbers, GameMode::animals,
                                           GameMode::frutas, GameMode::coches, GameMode::instrumentos, GameMode::juguetes,
                                           GameMode::profesiones),
                         ModeName);
