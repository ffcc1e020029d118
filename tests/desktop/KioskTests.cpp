// Kiosk mode in the app's own scenes: the window's close button and the back key lead to the
// exit question instead of quitting; normal mode quits on close as before.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Input.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceEvents.h"
#include "platform/device/LaunchOptions.h"
#include "platform/ui/Button.h"
#include "popups/ExitPanel.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "scenes/Scenes.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// The app's scenes with the packaged content, in a data folder of the test's own.
struct AppScenes : ::testing::Test {
    Testing::Harness h;
    LaunchOptions saved = LaunchOptions::Current();

    void Open(const std::string& scene, bool kiosk) {
        const char* tmp = std::getenv("BALLOONS_TEST_TMP");
        std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / ("kiosk-" + scene);
        std::filesystem::remove_all(dir);
        LaunchOptions::Current() = LaunchOptions{};
        LaunchOptions::Current().dataDir = dir.string();
        PlayerPrefs::Open(dir.string());
        Application::SetKiosk(kiosk);
        RegisterAllScenes();
        SceneManager::LoadScene(scene);
        h.RunSeconds(1);
    }
    void TearDown() override {
        World::Reset();
        PlayerPrefs::Close();
        LaunchOptions::Current() = saved;
    }
    Quillfen::Popup* ExitQuestion() {
        auto* panel = FindObjectOfType<Quillfen::ExitPanel>();
        return panel ? panel->_popup.Get() : nullptr;
    }
    void Back() {
        Input::FeedKey(KeyCode::Escape, true);
        Input::FeedKey(KeyCode::Escape, false);
        h.Step();
        h.RunSeconds(0.5f);
    }
    void Close() {
        DeviceEvent close;
        close.kind = DeviceEventKind::Close;
        DeviceEventScript().Raise(close);
        h.RunSeconds(0.5f);
    }
    Button* ButtonNamed(const char* name) {
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
};

}  // namespace

TEST_F(AppScenes, InKioskModeTheMenuAsksOnCloseAndOnBackAndLeavesOnlyByItsButton) {
    Open("01_Menu", true);
    Quillfen::Popup* question = ExitQuestion();
    ASSERT_NE(question, nullptr);
    Close();
    EXPECT_TRUE(question->isOpen());
    EXPECT_FALSE(Application::IsQuitRequested());
    // A second close while it is asked keeps the question up; it does not toggle it away.
    Close();
    EXPECT_TRUE(question->isOpen());
    EXPECT_EQ(h.Log().Count("[Popup.Open] name = ExitPopup"), 1);
    ButtonNamed("KeepPlaying")->Click();
    h.RunSeconds(0.5f);
    EXPECT_FALSE(question->isOpen());
    Back();
    EXPECT_TRUE(question->isOpen());
    EXPECT_FALSE(Application::IsQuitRequested());
    ButtonNamed("Exit")->Click();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(h.Log().Contains("[Kiosk] leaving from the exit question"));
}

TEST_F(AppScenes, InKioskModeEveryOtherSceneAsksOnCloseButKeepsItsBackKey) {
    for (const char* scene : {"00_Splash", "02_Classic", "03_Main"}) {
        SCOPED_TRACE(scene);
        Open(scene, true);
        Quillfen::Popup* question = ExitQuestion();
        ASSERT_NE(question, nullptr);
        Back();
        EXPECT_FALSE(question->isOpen()) << "the back key of a game screen opened the exit question";
        Close();
        EXPECT_TRUE(question->isOpen());
        EXPECT_FALSE(Application::IsQuitRequested());
        Back();  // the popup stack closes the question, as any popup
        EXPECT_FALSE(question->isOpen());
        TearDown();
        h.Log().Clear();
        World::Reset();
    }
}

TEST_F(AppScenes, InNormalModeCloseQuitsAndGameScenesHaveNoExitQuestion) {
    Open("03_Main", false);
    EXPECT_EQ(ExitQuestion(), nullptr);
    Close();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(AppScenes, KioskModeTurnedOffWhileRunningQuitsOnCloseAgain) {
    Open("01_Menu", true);
    Application::SetKiosk(false);
    Close();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_FALSE(ExitQuestion()->isOpen());
    EXPECT_TRUE(h.Log().Contains("[Application] kiosk mode off"));
}
