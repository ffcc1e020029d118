// Stored modes, missing content, the next game and the way back to the menu.
#include <gtest/gtest.h>

#include "game/classic/ClassicBalloonsManager.h"
#include "game/main/Spawner.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"
#include "tests/game/GameContent.h"
#include "tests/game/GameScene.h"

using namespace Engine;
using namespace MainGame;
using GameTest::GameScene;

TEST(MainGameMode, StoredValueChoosesTheModeAndUnknownValuesPlayFaces) {
    struct Case { int stored; GameMode plays; };
    for (Case c : {Case{-1, GameMode::animals}, Case{11, GameMode::faces}, Case{5, GameMode::faces}, Case{-7, GameMode::faces},
                   Case{6, GameMode::frutas}}) {
        // The case -1 leaves the choice to the scene's own start. The others start in mode 0, then
        // store the raw value and call SetupGame again, which reads it anew.
        GameScene s("03_Main", c.stored == -1 ? -1 : 0);
        if (c.stored != -1) {
            PlayerPrefs::SetInt(PP_GameMode, c.stored);
            s.manager()->SetupGame();
        }
        EXPECT_EQ(s.manager()->mode(), c.plays) << c.stored;
    }
}

// Parsing is stricter than reading the stored value: 11 is refused here, while a stored 11 plays
// faces.
TEST(MainGameMode, CommandLineNamesAndNumbersParse) {
    EXPECT_EQ(ParseGameMode("frutas"), GameMode::frutas);
    EXPECT_EQ(ParseGameMode("3"), GameMode::numbers);
    EXPECT_EQ(ParseGameMode("fruit"), std::nullopt);
    EXPECT_EQ(ParseGameMode("11"), std::nullopt);
    EXPECT_EQ(ParseGameMode(""), std::nullopt);
}

TEST(MainGameMode, CommandLineModeIsStoredBeforeTheFirstScene) {
    Testing::Harness h;
    // The launch options are shared by the whole process, so the mode is kept here and put back at
    // the end for the tests that follow.
    const std::string saved = LaunchOptions::Current().mode;
    LaunchOptions::Current().mode = "coches";
    RegisterMainScene();
    EXPECT_EQ(PlayerPrefs::GetInt(PP_GameMode, -1), static_cast<int>(GameMode::coches));
    // An unknown name must leave the stored mode alone, so "coches" from the first call is still
    // there.
    LaunchOptions::Current().mode = "bicycles";
    RegisterMainScene();
    EXPECT_EQ(PlayerPrefs::GetInt(PP_GameMode, -1), static_cast<int>(GameMode::coches));
    EXPECT_TRUE(h.Log().Contains("unknown --mode 'bicycles'"));
    LaunchOptions::Current().mode = saved;
}

TEST(MainGameContent, MissingFolderLogsOneErrorNamingItAndReturnsToTheMenu) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas), "balloonsData/frutaBalloons");
    s.h.Step(2);
    // Counted, not just looked for, so an error repeated in the second frame would fail the test.
    EXPECT_EQ(s.h.Log().Count("missing content: balloonsData/frutaBalloons"), 1);
    EXPECT_EQ(s.ActiveScene(), "01_Menu");
}

TEST(MainGameContent, MissingLanguageRecordFallsBackToEnglishWithOneWarning) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    Quillfen::Localization::Setup setup;
    setup.languages = {SystemLanguage::English, SystemLanguage::Spanish};
    setup.textsResources = {};
    setup.reloadLanguageListOnStart = false;
    auto& texts = s.h.Create("Texts").AddComponent<Quillfen::Localization>(setup);
    // Spanish can be chosen, but the content tree has a language record for English alone, which
    // forces the fallback.
    texts.SetLanguage(SystemLanguage::Spanish);
    s.manager()->SetupGame();
    // The second setup meets the same gap; a count of 1 shows that the warning is not repeated.
    s.manager()->SetupGame();
    EXPECT_EQ(s.h.Log().Count("no language content for Spanish"), 1);
    EXPECT_EQ(s.manager()->_balloonsClips.size(), static_cast<size_t>(GameTest::ITEMS));  // the English voices
    EXPECT_FALSE(s.manager()->contentMissing());
}

TEST(MainGameFlow, NextGameTwiceSetsUpTwoGamesEachAskingForAnInterstitial) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    s.h.RunSeconds(1);
    s.manager()->ClickNextGame();
    s.manager()->ClickNextGame();
    // One from the opening game and one from each click. The interstitial is asked for by the
    // clicks alone, hence 2 below.
    EXPECT_EQ(s.h.Log().Count("START ANIMATION!"), 3);
    EXPECT_EQ(s.h.Log().Count("Interstitial not loaded. Show interstitial cancelled"), 2);
    // Only the last intro runs on: one spawn cycle starts after it.
    s.h.RunSeconds(12);
    // The count covers the whole log, so it also shows that the opening game had not begun its
    // cycle before the first click. Intros that were not cancelled would each start a cycle of
    // their own, and several would run side by side.
    EXPECT_EQ(s.h.Log().Count("[Spawner] spawn cycle started"), 1);
    EXPECT_TRUE(s.manager()->playing());
}

TEST(MainGameFlow, HomeWithoutADueInterstitialGoesAtOnceAndDropsTheBanner) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    s.manager()->GoToMenu();
    // With no interstitial loaded there is nothing to wait for, so a single step must be enough.
    s.h.Step();
    EXPECT_TRUE(s.h.Log().Contains("Banner DISABLED"));
    EXPECT_EQ(s.ActiveScene(), "01_Menu");
}


TEST(MainGameFlow, HomeWaitsForTheInterstitialToCloseAndSubscribesOnce) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    // The argument says whether showing fails: false here, true in the test after this one.
    auto& adapter = s.WithInterstitial(false);
    ASSERT_TRUE(s.ads->WillInterstitialBeShown());
    // A baseline, as other parts may already listen: the count must rise by one while waiting and
    // return to this number after closing.
    const size_t before = s.ads->OnInterstitialClosed.Count();
    s.manager()->GoToMenu();
    // A second press during the wait must neither show another interstitial nor subscribe again,
    // or closing would run the way home twice.
    s.manager()->GoToMenu();
    EXPECT_EQ(adapter.shows, 1);
    EXPECT_EQ(s.ads->OnInterstitialClosed.Count(), before + 1);
    // Time alone must not lead to the menu; the scene changes after the closed event, which the
    // test raises by hand below.
    s.h.RunSeconds(2);
    EXPECT_EQ(s.ActiveScene(), "03_Main");
    s.ads->InterstitialOnClosedEvent({});
    s.h.Step();
    EXPECT_EQ(s.ActiveScene(), "01_Menu");
    EXPECT_EQ(s.ads->OnInterstitialClosed.Count(), before);
}

TEST(MainGameFlow, HomeStillReachesTheMenuWhenTheInterstitialFailsToShow) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    s.WithInterstitial(true);
    // The test raises no closed event here, so a way home that waited for that event alone would
    // keep the player in the game. The failed show must lead to the same end, banner included.
    s.manager()->GoToMenu();
    s.h.RunSeconds(1);
    EXPECT_EQ(s.ActiveScene(), "01_Menu");
    EXPECT_TRUE(s.h.Log().Contains("Banner DISABLED"));
}

TEST(ClassicFlow, HomeGoesBackToTheMenuLikeTheMainGame) {
    GameScene s("02_Classic");
    s.h.Step();
    EXPECT_TRUE(s.h.Log().Contains("Banner ENABLED"));
    // ASSERT ends the test here if the scene made no manager, before the next line would follow a
    // null pointer.
    ASSERT_NE(ClassicBalloons::ClassicBalloonsManager::Instance, nullptr);
    ClassicBalloons::ClassicBalloonsManager::Instance->GoToMenu();
    s.h.Step();
    EXPECT_TRUE(s.h.Log().Contains("Banner DISABLED"));
    EXPECT_EQ(s.ActiveScene(), "01_Menu");
}
