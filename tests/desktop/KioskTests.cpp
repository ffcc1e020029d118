// Kiosk mode in the app's own scenes: the window's close button and the back key lead to the
// exit question instead of quitting; normal mode quits on close as before.
#include <gtest/gtest.h>

#include <filesystem>

#include "parental/AgeVerification.h"
#include "parental/ParentalPanel.h"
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
    Quillfen::AgeVerification* Gate() { return FindObjectOfType<Quillfen::AgeVerification>(); }
    void Type(Quillfen::AgeVerification& gate, std::initializer_list<int> digits) {
        gate.currentYear = [] { return 2025; };
        for (int d : digits) gate.PutChar(d);
        h.RunSeconds(0.5f);
    }
    Button* ButtonNamed(const char* name) {
        for (Button* b : FindObjectsOfType<Button>(true))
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
    // Leaving is a grown-up's decision: the exit button opens the age gate; a child's year
    // keeps the game open, an adult's quits.
    ButtonNamed("Exit")->Click();
    h.RunSeconds(0.5f);
    EXPECT_FALSE(Application::IsQuitRequested());
    Quillfen::AgeVerification* gate = Gate();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->popup()->isOpen());
    Type(*gate, {2, 0, 1, 5});
    EXPECT_FALSE(Application::IsQuitRequested());
    Type(*gate, {1, 9, 8, 0});
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(h.Log().Contains("[Kiosk] leaving after the age gate"));
}

TEST_F(AppScenes, TheExitButtonOfAGameSceneInKioskModeAsksItsOwnGate) {
    Open("03_Main", true);
    Close();
    ButtonNamed("Exit")->Click();
    h.RunSeconds(0.5f);
    Quillfen::AgeVerification* gate = Gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->popup()->isOpen());
    // Closing the gate drops the way out: a later right answer does not quit.
    Back();
    EXPECT_FALSE(gate->popup()->isOpen());
    gate->popup()->Open();
    h.Step();
    Type(*gate, {1, 9, 8, 0});
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(AppScenes, TheParentalPanelOfAKioskRunTurnsKioskModeOff) {
    Open("01_Menu", true);
    auto* panel = FindObjectOfType<Quillfen::ParentalPanel>(true);
    ASSERT_NE(panel, nullptr);
    panel->popup->Open();  // as the gate does after a grown-up's year
    h.RunSeconds(0.5f);
    Button* off = ButtonNamed("KioskOff");
    ASSERT_NE(off, nullptr);
    off->Click();
    EXPECT_FALSE(Application::kiosk());
    EXPECT_TRUE(h.Log().Contains("[ParentalPanel] kiosk mode turned off by a grown-up"));
    h.Step();
    EXPECT_FALSE(off->interactable());
    Close();
    EXPECT_TRUE(Application::IsQuitRequested());
    TearDown();
    World::Reset();
    Open("01_Menu", false);
    EXPECT_EQ(ButtonNamed("KioskOff"), nullptr) << "a normal run's panel offers no kiosk switch";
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
