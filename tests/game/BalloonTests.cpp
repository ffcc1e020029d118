// What a balloon does when it is taken and touched.
#include <gtest/gtest.h>

#include "game/main/Balloon.h"
#include "game/main/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using namespace MainGame;
using GameTest::GameScene;

namespace {
// Takes a balloon straight from the pool and sets it up for the given item, without waiting for a
// spawn cycle.
Ref<Balloon> Take(int index) {
    Ref<Balloon> b = Spawner::Instance->balloonsPool->Get();
    b->Init(index);
    return b;
}
// The modulo wraps the last item round to 0: with 5 items and target 4 the result is 0. It differs
// from the target as long as there is more than one item.
int WrongIndex() { return (MainGameManager::Instance->currentIndexTarget + 1) % MainGameManager::Instance->totalIndex; }
}  // namespace

TEST(MainBalloon, DrawingOrderGrowsByOneOrByTwoWithAnInnerPicture) {
    struct Case { GameMode mode; int step; };
    for (Case c : {Case{GameMode::animals, 1}, Case{GameMode::numbers, 1}, Case{GameMode::shapes, 1}, Case{GameMode::faces, 2},
                   Case{GameMode::frutas, 2}}) {
        GameScene s("03_Main", static_cast<int>(c.mode));
        Ref<Balloon> first = Take(0);
        // Taken from the pool before the counter is read, so the difference measures Init alone.
        Ref<Balloon> second = Spawner::Instance->balloonsPool->Get();
        const int before = Balloon::sortOrder;
        second->Init(1);
        EXPECT_EQ(Balloon::sortOrder - before, c.step) << ToString(c.mode);
        EXPECT_GT(second->_spriteRenderer->sortingOrder, first->_spriteRenderer->sortingOrder);
        EXPECT_EQ(second->_spriteRenderer->sortingLayerName(), "Balloon");
    }
}

TEST(MainBalloon, WrongTouchBurstsAtOnceAndCostsNothing) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    Ref<Balloon> b = Take(WrongIndex());
    b->OnPointerDown(PointerEventData{});
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FALSE(Tweens::IsTweening(&b->transform()));
    // The condition never holds, so the full 2 s pass and progress that arrived late would show up
    // too.
    s.RunUntil(2.f, [] { return false; });
    EXPECT_FLOAT_EQ(s.manager()->currentProgress(), 0.f);
}

TEST(MainBalloon, TouchingACorrectBalloonTwiceAddsProgressOnce) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    Ref<Balloon> b = Take(s.manager()->currentIndexTarget);
    b->OnPointerDown(PointerEventData{});
    EXPECT_EQ(b->_spriteRenderer->sortingLayerName(), "UI");
    s.RunUntil(0.4f, [] { return false; });
    b->OnPointerDown(PointerEventData{});  // restarts the flight from where it is
    // This ends 1.1 s after the first touch and 0.7 s after the second. The flight takes less than
    // 1 s, so a first flight still running would have landed by now and added its progress.
    s.RunUntil(0.7f, [] { return false; });
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.manager()->currentProgress(), 0.f);
    s.RunUntil(0.3f, [] { return false; });
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.manager()->currentProgress(), 0.1f);
    // The same object can be handed out again, so its scale has to be back at 1.
    EXPECT_EQ(b->transform().localScale().x, 1.f);
}

TEST(MainBalloon, FaceKeepsItsFrameAcrossReuse) {
    GameScene s("03_Main", static_cast<int>(GameMode::faces));
    Ref<Balloon> b = Take(0);
    auto* face = dynamic_cast<BalloonFace*>(b.Get());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->face1);
    s.RunUntil(1.6f, [] { return false; });
    EXPECT_FALSE(face->face1);
    EXPECT_EQ(face->_faceRenderer->sprite, face->_faceSprite2);
    // The balloon is released by hand in the middle of its life; a tween left running would go on
    // acting on the pooled object.
    Tweens::Kill(&b->transform());
    Spawner::Instance->balloonsPool->Release(b);
    Ref<Balloon> again = Take(1);
    // The carried-over frame can be seen only if the pool returns the very same object.
    ASSERT_EQ(again.Get(), b.Get());
    EXPECT_EQ(face->_faceRenderer->sprite, face->_faceSprite2);  // frame 2 first, for 0.5 s
    s.RunUntil(0.45f, [] { return false; });
    EXPECT_EQ(face->_faceRenderer->sprite, face->_faceSprite2);
    s.RunUntil(0.1f, [] { return false; });
    EXPECT_EQ(face->_faceRenderer->sprite, face->_faceSprite1);
}
