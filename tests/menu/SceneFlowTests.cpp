/*
 * Runs three pieces of menu behaviour on a simulated engine: a camera sized by the screen's width,
 * a splash that waits out its sound, and a back popup that leaves for the menu or quits. Each test
 * makes its own Harness first, wires the components by hand, then calls them directly or advances
 * time with Step and RunSeconds. Scene changes are seen through callbacks registered with
 * SceneManager, so the scenes need no content.
 */
#include <gtest/gtest.h>

#include "game/menu/GameManager.h"
#include "game/menu/GoBackPopupController.h"
#include "game/menu/MatchWidth.h"
#include "game/menu/Splash_Brisora.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/tween/Animator.h"
#include "tests/support/Harness.h"

using namespace Engine;

TEST(MatchWidthTest, ThirteenUnitsFitAcrossThePortraitScreen) {
    Testing::Harness h;
    Screen::SetSize(1080, 1920);
    auto& go = h.Create("Camera");
    auto& camera = go.AddComponent<Camera>();
    go.AddComponent<MatchWidth>();
    h.Step();
    // orthographicSize is half the visible height: 13 / 1080 * 0.5 * 1920 = 11.556.
    EXPECT_NEAR(camera.orthographicSize, 11.556f, 0.01f);
    Screen::SetSize(1920, 1080);  // the window turned: 13 units across again
    h.Step();
    // Now 13 / 1920 * 0.5 * 1080 = 3.656, which only comes out if the size follows the screen
    // after the first frame too.
    EXPECT_NEAR(camera.orthographicSize, 13.f / 1920 * 0.5f * 1080, 0.01f);
}

TEST(SplashTest, HoldsTheMenuForTheLengthOfItsSoundEvenWhenSilent) {
    // (stored "Audio", sound expected)
    for (auto [audio, plays] : {std::pair{1, true}, {0, false}}) {
        SCOPED_TRACE(audio);
        Testing::Harness h;
        PlayerPrefs::SetInt("Audio", audio);
        bool menuLoaded = false;
        SceneManager::RegisterScene("00_Splash", 0, [](Scene&) {});
        SceneManager::RegisterScene("01_Menu", 1, [&](Scene&) { menuLoaded = true; });
        SceneManager::LoadScene(0);
        auto& go = h.Create("Splash");
        auto& source = go.AddComponent<AudioSource>();
        // 20000 samples of one channel at 10000 a second give the 2 s that both waits below are
        // measured against.
        source.SetClip(AudioClip::Create("splash", 1, 10000, std::vector<int16_t>(20000)));  // 2 s
        auto& splash = go.AddComponent<Splash_Brisora>();
        splash.audioSource = &source;
        h.Step();
        splash.PlaySoundFromAnimation();
        EXPECT_EQ(source.isPlaying(), plays);
        // 1.9 s stops just short of the clip's end and the next 0.2 s passes it, with the sound
        // switched off as well.
        h.RunSeconds(1.9f);
        EXPECT_FALSE(menuLoaded);
        h.RunSeconds(0.2f);
        EXPECT_TRUE(menuLoaded);
    }
}

TEST(GoBackPopupTest, BackOpensAndClosesAndYesLeavesForTheMenuOrQuitsFromIt) {
    Testing::Harness h;
    bool menuLoaded = false;
    SceneManager::RegisterScene("03_Main", 3, [](Scene&) {});
    SceneManager::RegisterScene("01_Menu", 1, [&](Scene&) { menuLoaded = true; });
    SceneManager::LoadScene("03_Main");
    auto& managerObject = h.Create("GameManager");
    auto& manager = managerObject.AddComponent<GameManager>();
    // Yes loads another scene halfway through, and the references to the manager and the popup are
    // still used after that, so both objects must outlive 03_Main.
    DontDestroyOnLoad(managerObject);
    auto& go = h.Create("GoBack");
    DontDestroyOnLoad(go);
    auto& animator = go.AddComponent<Animator>();
    auto& group = h.Create("Group", &go.transform());
    group.SetActive(false);
    auto& back = go.AddComponent<GoBackPopupController>();
    back.animator = &animator;
    back.popupGroup = &group;
    back.menuSceneName = "01_Menu";

    back.BackAction();
    EXPECT_TRUE(group.activeSelf());
    EXPECT_TRUE(manager.popupOpen);
    EXPECT_TRUE(animator.IsTriggerSet("Open"));
    back.BackAction();
    EXPECT_FALSE(group.activeSelf());
    EXPECT_FALSE(manager.popupOpen);

    manager.popupOpen = true;  // another popup is open: the back action leaves it alone
    back.BackAction();
    EXPECT_FALSE(group.activeSelf());
    // Reset by hand, as no real second popup exists to do it; left true, the next BackAction would
    // open nothing.
    manager.popupOpen = false;

    back.BackAction();
    back.YesButtonPressed();
    EXPECT_TRUE(menuLoaded);
    EXPECT_FALSE(group.activeSelf());
    EXPECT_FALSE(Application::IsQuitRequested());
    // The current scene is now the one named in menuSceneName, so the same button asks to quit
    // instead of loading.
    back.YesButtonPressed();  // now in the menu itself
    EXPECT_TRUE(Application::IsQuitRequested());
}
