// The game screens with the collapsible-banner rules: each new game of the main and classic
// modes asks them, leaving destroys the banner through them, and the game's popups keep their
// card above a collapsible banner while one is on screen.
#include <gtest/gtest.h>

#include "ads/collapsible/CollapsibleBannerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "popups/CollapsibleBannerPopupAdapter.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using Quillfen::BannerType;
using Quillfen::CollapsibleBannerManager;

namespace {

// The scene comes first among the members, so it is built before the constructor body looks up
// TestManagers in it.
struct GameWithRules {
    GameTest::GameScene s{"03_Main", static_cast<int>(GameMode::frutas)};
    CollapsibleBannerManager* rules = nullptr;

    GameWithRules() {
        // The rules and the popup manager go on this object because both must outlive the scene
        // load below; a host belonging to the scene would leave the rules pointer dangling.
        GameObject* keep = World::Get().Find("TestManagers");
        rules = &keep->AddComponent<CollapsibleBannerManager>(CollapsibleBannerManager::Settings{._printLog = true});
        auto& stack = keep->AddComponent<Quillfen::PopupManager>();
        auto& background = s.h.Create("PopupBackground", &keep->transform());
        stack.SetBackground(&background.AddComponent<Canvas>(), &background.AddComponent<Button>());
        s.h.Step();
        rules->StartInitialization();
        s.RunUntil(5, [this] { return s.ads->IsInitialized(); });
        // Again, now that the rules are there: a fresh install's first game.
        SceneManager::LoadScene("03_Main");
        s.h.RunSeconds(0.1f);
    }
    // The result is read from the ads manager after one step, so a round counts only once its
    // banner has become the current one.
    BannerType NextGame() {
        s.manager()->ClickNextGame();
        s.h.Step();
        return s.ads->currentBanner();
    }
    // The card's lowest point, as a share of the screen's height from its bottom.
    float CardBottom(const char* popupName) {
        // Each lookup guards the next, so a missing popup, card or RectTransform ends in the -1
        // below.
        GameObject* popup = World::Get().Find(popupName);
        Transform* card = popup ? popup->transform().Find("CardArea/Card") : nullptr;
        auto* rect = card ? dynamic_cast<RectTransform*>(card) : nullptr;
        if (!rect) return -1;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        float low = corners[0].y, high = corners[0].y;
        // The lowest and highest points are taken over all four corners, so the result also holds
        // for a turned card.
        for (const Vector3& c : corners) low = std::min(low, c.y), high = std::max(high, c.y);
        // Screen points grow downwards here when the top corner has the smaller y.
        const float h = static_cast<float>(Screen::height());
        // On a screen 1000 high with y growing downwards, a card whose largest y is 600 gives
        // (1000 - 600) / 1000 = 0.4. With y growing upwards, a smallest y of 400 gives the same
        // 0.4.
        return corners[1].y < corners[0].y ? (h - high) / h : low / h;
    }
};

}  // namespace

TEST(GameBanner, MainGameRoundsAlternateFromTheSecondGame) {
    GameWithRules g;
    ASSERT_TRUE(g.s.ads->IsInitialized());
    EXPECT_EQ(g.s.ads->currentBanner(), BannerType::NORMAL);
    EXPECT_EQ(g.NextGame(), BannerType::COLLAPSIBLE);
    EXPECT_TRUE(g.rules->isCollapsibleBannerVisible());
    EXPECT_EQ(g.NextGame(), BannerType::NORMAL);
    EXPECT_FALSE(g.rules->isCollapsibleBannerVisible());
    EXPECT_EQ(g.NextGame(), BannerType::COLLAPSIBLE);
    EXPECT_EQ(g.s.h.Log().Count("Collapsible Manager -> Show collapsible"), 2);
    // The four new games are the scene load in the constructor and the three NextGame calls; games
    // 2 and 4 are the collapsible ones. The scene first opened by the fixture came before the
    // rules and is not counted.
    EXPECT_EQ(g.s.h.Log().Count("Collapsible Manager -> New Game"), 4);
}

TEST(GameBanner, LeavingForTheMenuEndsTheCollapsibleBanner) {
    GameWithRules g;
    ASSERT_EQ(g.NextGame(), BannerType::COLLAPSIBLE);
    g.s.manager()->GoToMenu();
    g.s.h.RunSeconds(1);
    EXPECT_EQ(g.s.ActiveScene(), "01_Menu");
    EXPECT_FALSE(g.rules->isCollapsibleBannerEnabled());
    // This outlasts the 30 s cap, so a count still running would have logged its end.
    g.s.h.RunSeconds(40);
    EXPECT_FALSE(g.s.h.Log().Contains("OnMaxCollapsibleBannerShowTimeReached")) << "its count stopped with the game";
    EXPECT_EQ(g.s.ads->currentBanner(), BannerType::NONE);
}

TEST(GameBanner, ClassicModeIsANewGameToo) {
    GameWithRules g;
    // The constructor's load of the main scene was the first game. The count carries over between
    // modes, which makes this one the second.
    SceneManager::LoadScene("02_Classic");
    g.s.h.RunSeconds(0.1f);
    EXPECT_EQ(g.s.ads->currentBanner(), BannerType::COLLAPSIBLE) << "the second game of a fresh install";
}

TEST(GameBanner, APopupOpenedOverACollapsibleBannerKeepsAboveItUntilItGivesWay) {
    GameWithRules g;
    auto* popup = World::Get().Find("Remote_break_time")->GetComponent<Quillfen::Popup>();
    ASSERT_TRUE(popup);
    // Opening first over the normal banner gives the resting position that the later checks
    // compare with.
    popup->Open();
    g.s.h.Step(2);
    EXPECT_LT(g.CardBottom("Remote_break_time"), 0.3f) << "a normal banner leaves the card in the middle";
    popup->Close();
    g.s.h.Step(2);

    ASSERT_EQ(g.NextGame(), BannerType::COLLAPSIBLE);
    popup->Open();
    g.s.h.Step(2);
    EXPECT_GE(g.CardBottom("Remote_break_time"), 0.38f) << "above the collapsible banner";
    // The popup stays open through the wait, so the card has to move back on its own when the
    // banner changes, not at the next opening.
    g.s.h.RunSeconds(30.2f);
    ASSERT_TRUE(g.s.h.Log().Contains("OnMaxCollapsibleBannerShowTimeReached"));
    g.s.h.Step(2);
    EXPECT_LT(g.CardBottom("Remote_break_time"), 0.3f) << "back in the middle once the banner gave way";
}
