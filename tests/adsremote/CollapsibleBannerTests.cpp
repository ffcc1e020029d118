// The collapsible-banner rules against the ads manager: which banner type the network is asked
// for at each new game, the stored game count, the visible-time cap on real-time ticks, hiding
// and resuming, and the rules switched off.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "tests/adsremote/CollapsibleFixture.h"

using namespace Quillfen;
using AdsRemoteTest::CollapsibleTest;

namespace {
constexpr BannerType N = BannerType::NORMAL;
constexpr BannerType C = BannerType::COLLAPSIBLE;
}  // namespace

// With a starting game of 2 and a frequency of 2, game 1 is normal and game 2 reaches the
// collapsible stage, which stores 2. From there a countdown decides: game 3 brings it to 1 and
// stays normal, game 4 brings it to 0 and is collapsible. The stored value does not move after
// that.
TEST_F(CollapsibleTest, FreshInstallAlternatesFromTheSecondGameAndStoresTheCountOnce) {
    Launch();
    EXPECT_EQ(PlayGame(), N);
    EXPECT_EQ(StoredCount(), -1) << "the count is stored only when the stage is reached";
    EXPECT_EQ(PlayGame(), C);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(Engine::PlayerPrefs::PendingWrites(), 0u) << "flushed at once";
    EXPECT_EQ(PlayGame(), N);
    EXPECT_EQ(PlayGame(), C);
    EXPECT_EQ(PlayGame(), N);
    EXPECT_EQ(PlayGame(), C);
    EXPECT_EQ(StoredCount(), 2);
    ExpectInOrder({"Collapsible manager:\nstartingGame: 2\nfrequency: 2\nmaxTime: 30", "Collapsible Manager -> _currentGame: 1",
                   "Collapsible Manager -> _currentGame: 2", "Collapsible Manager -> _stage == Stage.Collapsibles",
                   "Collapsible Manager -> Show collapsible", "Collapsible Manager -> _gamesToCollapsible: 1",
                   "Collapsible Manager -> _gamesToCollapsible: 0", "Collapsible Manager -> Show collapsible"});
}

TEST_F(CollapsibleTest, NextLaunchStartsInTheCollapsibleStageWithOneGameToGo) {
    // The count must be in the preferences before Launch, since the manager takes its stage from
    // it when it starts. A stored 2 already meets the default starting game.
    Engine::PlayerPrefs::SetInt(CollapsibleBannerManager::CURRENT_GAME, 2);
    Launch();
    EXPECT_EQ(rules->stage(), CollapsibleBannerManager::Stage::Collapsibles);
    EXPECT_EQ(PlayGame(), N);
    EXPECT_EQ(PlayGame(), C);
    EXPECT_EQ(PlayGame(), N);
}

TEST_F(CollapsibleTest, RulesFromTheConfigurationAndAScreenThatForbidsCollapsibles) {
    Launch({.Enabled = 1, .StartingGame = 3, .Frequency = 3, .MaxSecondsInGame = 30});
    std::vector<BannerType> seen;
    for (int i = 0; i < 8; ++i) seen.push_back(PlayGame());
    // Collapsible banners fall on games 3 and 6, so after eight games the next one is due at game
    // 9.
    EXPECT_EQ(seen, (std::vector<BannerType>{N, N, C, N, N, C, N, N}));
    // A screen without room for one counts no game towards the next.
    rules->ShowBanner(false, true);
    Fill();
    EXPECT_EQ(adapter->requested.back(), N);
    rules->DestroyBanner();
    EXPECT_EQ(PlayGame(), C);
}

TEST_F(CollapsibleTest, RulesSwitchedOffGrantWhatTheCallerAsks) {
    // The 7 shows that a value other than 1 switches the rules off just as 0 does.
    for (int enabled : {0, 7}) {
        SCOPED_TRACE(enabled);
        Launch({.Enabled = enabled});
        EXPECT_EQ(PlayGame(), C);
        EXPECT_EQ(PlayGame(), C);
        rules->ShowBanner(false, true);
        Fill();
        EXPECT_EQ(adapter->requested.back(), N);
        EXPECT_FALSE(h.Log().Contains("Collapsible Manager -> ShowBanner")) << "no decision is made";
        EXPECT_EQ(StoredCount(), -1);
        // The next pass launches again with new components, so this pass's object goes first and
        // the fixture's pointer to it is cleared rather than left dangling. Launch then sets
        // adapter and rules anew.
        Engine::World::Get().Destroy(*object);
        h.Step();
        object = nullptr;
    }
}

TEST_F(CollapsibleTest, ForcedAlwaysTurnsTheRulesOffAtTheFirstBanner) {
    Launch({}, {._printLog = true, .DEBUG_forceCollapsibleAlways = true});
    // Under the default rules the first game would be normal, so a collapsible banner here comes
    // from the forced setting.
    EXPECT_EQ(PlayGame(), C);
    EXPECT_FALSE(rules->IsEnabled());
    EXPECT_EQ(PlayGame(), C);
}

// The round after a collapsible one, in the same screen, asks for a new banner of the other
// type rather than keeping the one on screen.
TEST_F(CollapsibleTest, ANewGameOnTheSameScreenReplacesABannerOfTheOtherType) {
    // NewGame is used without DestroyBanner, so each round finds the previous banner still up. If
    // the manager kept that banner, no request would go out and NewGame would return NONE.
    Launch();
    EXPECT_EQ(NewGame(), N);
    EXPECT_EQ(NewGame(), C);
    EXPECT_TRUE(rules->isCollapsibleBannerVisible());
    EXPECT_EQ(NewGame(), N);
    EXPECT_FALSE(rules->isCollapsibleBannerVisible()) << "the collapsible banner gave way";
    EXPECT_EQ(NewGame(), C);
    EXPECT_EQ(adapter->requested, (std::vector<BannerType>{N, C, N, C}));
}

struct VisibleTime : CollapsibleTest {
    std::vector<bool> changes;
    // The second game: a collapsible banner on screen.
    void ShowCollapsible() {
        Launch();
        PlayGame();
        // The handler is added after the first game, so the first change recorded is the
        // collapsible banner appearing. A failed ASSERT below leaves only this helper, not the
        // test that called it.
        rules->OnCollapsibleBannerChangedVisibility.Subscribe([this](bool v) { changes.push_back(v); });
        ASSERT_EQ(NewGame(), C);
        ASSERT_TRUE(rules->isCollapsibleBannerVisible());
    }
    // True when the collapsible banner gave way to a normal one after the cap.
    bool GaveWay() {
        // The log is not cleared between checks, so this tells of the first time a banner gives
        // way in a test. The last request and the manager's current banner must both be normal,
        // which rules out a banner that was merely hidden.
        return h.Log().Contains("OnMaxCollapsibleBannerShowTimeReached") && !rules->isCollapsibleBannerVisible() &&
               adapter->requested.back() == N && manager->currentBanner() == N;
    }
};

TEST_F(VisibleTime, ThirtySecondsOnScreenThenANormalBanner) {
    ShowCollapsible();
    // The two runs end at 29.9 s and 30.1 s, on either side of the default 30 s cap.
    h.RunSeconds(29.9f);
    EXPECT_FALSE(GaveWay());
    EXPECT_EQ(manager->currentBanner(), C);
    h.RunSeconds(0.2f);
    EXPECT_TRUE(GaveWay());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(h.Log().Count("OnMaxCollapsibleBannerShowTimeReached"), 1);
    h.RunSeconds(60);
    EXPECT_EQ(h.Log().Count("OnMaxCollapsibleBannerShowTimeReached"), 1) << "the timer ended";
}

TEST_F(VisibleTime, CountedOnRealTimeWhileTheGameIsFrozen) {
    ShowCollapsible();
    // At time scale 0 scaled game time stands still, so a timer built on it would not reach the
    // cap here.
    Engine::Time::SetTimeScale(0);
    h.RunSeconds(30.1f);
    Engine::Time::SetTimeScale(1);
    EXPECT_TRUE(GaveWay());
}

TEST_F(VisibleTime, TimeInTheBackgroundDoesNotCount) {
    ShowCollapsible();
    h.RunSeconds(10.1f);
    Engine::Application::SetPaused(true);
    h.RunSeconds(20);
    Engine::Application::SetPaused(false);
    // Counted time is now about 29.6 s, while 49.6 s have passed in all. Counting the pause would
    // have ended the banner long before this check.
    h.RunSeconds(19.5f);
    EXPECT_FALSE(GaveWay()) << "10 s before the pause and 19.5 s after it";
    h.RunSeconds(1);
    EXPECT_TRUE(GaveWay());
}

TEST_F(VisibleTime, HiddenAfterTwentySecondsAndResumedLaterLeavesTen) {
    ShowCollapsible();
    h.RunSeconds(20.05f);
    rules->HideBanner();
    EXPECT_FALSE(rules->isCollapsibleBannerVisible());
    EXPECT_TRUE(rules->isCollapsibleBannerEnabled());
    h.RunSeconds(100);
    EXPECT_FALSE(h.Log().Contains("OnMaxCollapsibleBannerShowTimeReached")) << "hidden time does not count";
    // The second argument is false where NewGame passes true. The collapsible banner returns with
    // its count kept, so about 9.95 s are left of the 30.
    rules->ShowBanner(true, false);
    EXPECT_TRUE(rules->isCollapsibleBannerVisible());
    EXPECT_EQ(manager->currentBanner(), C);
    h.RunSeconds(9.9f);
    EXPECT_FALSE(GaveWay());
    h.RunSeconds(0.2f);
    EXPECT_TRUE(GaveWay());
    // The four entries are shown, hidden, resumed and given way.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(VisibleTime, LeavingTheGameEndsTheCount) {
    ShowCollapsible();
    h.RunSeconds(5);
    rules->DestroyBanner();
    EXPECT_FALSE(rules->isCollapsibleBannerEnabled());
    EXPECT_EQ(rules->elapsedTime(), 0);
    // The count is taken after the banner is destroyed, so a request made at any point in the next
    // 60 s, twice the cap, would show.
    const size_t requests = adapter->requested.size();
    h.RunSeconds(60);
    EXPECT_FALSE(h.Log().Contains("OnMaxCollapsibleBannerShowTimeReached"));
    EXPECT_EQ(adapter->requested.size(), requests) << "no banner comes back on a screen that was left";
}
