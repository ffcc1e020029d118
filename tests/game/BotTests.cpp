// The autoplay bots play through the same pointer events as a person.
#include <gtest/gtest.h>

#include "game/classic/Balloon.h"
#include "game/classic/ClassicBot.h"
#include "game/main/MainGameBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using GameTest::GameScene;

TEST(MainGameBot, PlaysARoundAndPressesNext) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    auto& bot = s.h.Create("Bot").AddComponent<MainGame::MainGameBot>();
    double celebration = 0;
    ASSERT_TRUE(s.RunUntil(80, [&] { return s.manager()->IsCelebrating(); }));
    // Read between the two waits, because the second one moves the clock on into the next round.
    celebration = Time::time();
    // The opening round logs this line once, so a count of 2 means that the bot pressed next and
    // another round began.
    ASSERT_TRUE(s.RunUntil(20, [&] { return s.h.Log().Count("START ANIMATION!") == 2; }));
    // A correct balloon adds 0.1 progress, so a round takes at least ten touches.
    EXPECT_GE(bot.touches(), 10);
    EXPECT_LT(celebration, 45);
    std::printf("celebration at %.1f s, %d touches, next at %.1f s\n", celebration, bot.touches(), Time::time());
    EXPECT_TRUE(s.h.Log().Contains("Interstitial not loaded. Show interstitial cancelled"));
}

TEST(ClassicBot, BlowsUpAndPopsBalloons) {
    GameScene s("02_Classic");
    auto& bot = s.h.Create("Bot").AddComponent<ClassicBalloons::ClassicBot>();
    s.h.RunSeconds(40);
    // Lower bounds, so the test does not depend on the bot's exact timing.
    EXPECT_GT(bot.inflated(), 5);
    EXPECT_GT(bot.popped(), 3);
    EXPECT_LE(static_cast<int>(World::Get().FindObjectsOfType<ClassicBalloons::Balloon>().size()), ClassicBalloons::ClassicBot::MAX_BALLOONS + 1);
}
