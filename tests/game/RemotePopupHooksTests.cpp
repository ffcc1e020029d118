// The game's moments for remote popups: the end of a round, and the popups before the
// interstitial that the next and home buttons ask for.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "popups/RemoteConfigPopupsManager.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using GameTest::GameScene;

namespace {

// The game scene with the popup stack and the remote popups manager, configured by `json`.
struct WithRemotePopups {
    // Declared first, so the scene and its content root exist before the constructor body writes
    // the configuration there.
    GameScene s{"03_Main", static_cast<int>(GameMode::frutas)};
    Quillfen::RemoteConfigPopupsManager* remote = nullptr;
    // Stays null unless the test asked for an interstitial.
    Testing::AlwaysLoadedInterstitial* interstitial = nullptr;

    explicit WithRemotePopups(const std::string& json, bool withInterstitial) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the remote popups manager is created.
        std::ofstream(Resources::Root() + "/PopUp_Conditions_DEFAULT_android.json") << json;
        GameObject& keep = s.h.Create("PopupManagers");
        World::Get().DontDestroyOnLoad(keep);
        auto& stack = keep.AddComponent<Quillfen::PopupManager>();
        auto& background = s.h.Create("PopupBackground", &keep.transform());
        stack.SetBackground(&background.AddComponent<Canvas>(), &background.AddComponent<Button>());
        remote = &keep.AddComponent<Quillfen::RemoteConfigPopupsManager>();
        if (withInterstitial) interstitial = &s.WithInterstitial();
        // Again, so that the scene's popups register with the manager.
        SceneManager::LoadScene("03_Main");
        s.h.RunSeconds(0.1f);
    }
    // Gives null when the object is missing, has no popup or has a closed one, so a single check
    // for null covers all three.
    Quillfen::Popup* Open(const char* name) {
        GameObject* go = World::Get().Find(name);
        auto* popup = go ? go->GetComponent<Quillfen::Popup>() : nullptr;
        return popup && popup->isOpen() ? popup : nullptr;
    }
    // Includes the round GameScene started before the reload, so compare it with an earlier count
    // rather than with a fixed number.
    int Rounds() { return s.h.Log().Count("START ANIMATION!"); }
};

}  // namespace

// The condition asks for one game played, which the first finished round meets. No interstitial is
// set up, so only the round's end can open the popup.
TEST(RemotePopupHooks, TheEndOfARoundIsAGamePlayedAndItsPopupsOpenOverTheTransition) {
    WithRemotePopups g(R"({"popups": [{"name": "break_time", "anyConditions": [{"game_moment": "game_finish", "games_played": 1}]}]})", false);
    auto* m = g.s.manager();
    ASSERT_TRUE(g.s.RunUntil(30, [m] { return m->playing(); }));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(g.s.TapTargetAndWait()) << "correct balloon " << i + 1;
    ASSERT_TRUE(g.s.RunUntil(20, [m] { return m->IsTransitionShown(); }));
    // One more frame after the transition shows, before the count and the popup are checked.
    g.s.h.Step();
    EXPECT_EQ(g.remote->gamesPlayedCount(), 1);
    EXPECT_NE(g.Open("Remote_break_time"), nullptr);
}

TEST(RemotePopupHooks, NextWaitsForThePopupsBeforeTheAdThenForTheAdBeforeTheNextRound) {
    WithRemotePopups g(R"({"popups": [{"name": "ad_notice", "anyConditions": [{"game_moment": "before_ad"}]}]})", true);
    // Taken before the first press, so that any round started too early shows up as a difference.
    const int rounds = g.Rounds();
    g.s.manager()->ClickNextGame();
    g.s.manager()->ClickNextGame();  // a second press while it waits asks nothing more
    Quillfen::Popup* notice = g.Open("Remote_ad_notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(g.interstitial->shows, 0);
    notice->Close();
    // No frame runs after Close, so the ad has to be shown within that call. The round count must
    // not move while the ad is up.
    EXPECT_EQ(g.interstitial->shows, 1);
    EXPECT_EQ(g.Rounds(), rounds);
    // The test reports the ad's closing itself, and the next round must start inside this call,
    // again without a frame.
    g.s.ads->InterstitialOnClosedEvent({});
    EXPECT_EQ(g.Rounds(), rounds + 1);
}

TEST(RemotePopupHooks, HomeWaitsForThePopupsBeforeTheAdThenForTheAdBeforeTheMenu) {
    WithRemotePopups g(R"({"popups": [{"name": "ad_notice", "anyConditions": [{"game_moment": "before_ad"}]}]})", true);
    g.s.manager()->GoToMenu();
    Quillfen::Popup* notice = g.Open("Remote_ad_notice");
    ASSERT_NE(notice, nullptr);
    notice->Close();
    EXPECT_EQ(g.interstitial->shows, 1);
    // A scene change may need a frame to show, as the step after the ad closes allows for. Without
    // this one, a menu loaded too early could go unnoticed.
    g.s.h.Step();
    EXPECT_EQ(g.s.ActiveScene(), "03_Main");
    g.s.ads->InterstitialOnClosedEvent({});
    g.s.h.Step();
    EXPECT_EQ(g.s.ActiveScene(), "01_Menu");
}
