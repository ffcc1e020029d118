/*
 * Plays through several runs of the app to check when the rating prompt opens and how an answer
 * carries over to later runs. Each run opens the preferences in the same directory, so the stored
 * Rate_Popup value is the link between them: 1 after the first run, 2 once the question is
 * settled. Answers are observed as button_tap events through a sender that the tests install. That
 * sender and the preferences are global, so each run has to release them before the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/menu/GameManager.h"
#include "game/menu/PopupRate.h"
#include "game/menu/RatePromptView.h"
#include "platform/ui/Canvas.h"
#include "popups/ExitPanel.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "platform/tween/Animator.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// One run of the app: the prompt on a persistent object, then the menu is reached.
struct AppRun {
    Testing::Harness h;
    std::vector<std::string> taps;
    PopupRate* rate = nullptr;
    Animator* animator = nullptr;

    explicit AppRun(const std::string& dataDir) {
        PlayerPrefs::Open(dataDir);
        // An answer becomes one text made of the event name and its first two parameter values,
        // such as button_tap:btn_no@popup_rate_screen.
        GameManager::SetEventSender([this](const std::string& name, const GameManager::TextParameters& p) {
            taps.push_back(name + ":" + p.at(0).second + "@" + p.at(1).second);
        });
        SceneManager::RegisterScene("00_Splash", 0, [](Scene&) {});
        SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {});
        auto& go = h.Create("PopupRate");
        animator = &go.AddComponent<Animator>();
        rate = &go.AddComponent<PopupRate>();
        rate->animator = animator;
        // The splash comes first because the prompt acts on reaching the menu, and its object has
        // to be up and started by then.
        SceneManager::LoadScene("00_Splash");
        h.Step();
        SceneManager::LoadScene("01_Menu");
        h.Step();
    }
    // The sender captures this run, so it must be gone before the run is. Closing the preferences
    // lets the next run open the same directory.
    ~AppRun() {
        GameManager::SetEventSender(nullptr);
        PlayerPrefs::Close();
    }
    // Reads the trigger that the prompt sets on its animator, so no animation has to play.
    bool Opened() const { return animator->IsTriggerSet("Open"); }
    void Back() {
        Input::FeedKey(KeyCode::Escape, true);
        h.Step();
        Input::FeedKey(KeyCode::Escape, false);
        h.Step();
    }
};

// Whatever an earlier test session left is deleted, so that the first AppRun on the directory
// really is a first run.
std::string FreshDataDir(const std::string& name) {
    const char* tmp = std::getenv("BALLOONS_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/popup-rate-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// The first run only stores 1 and hides the prompt's object. No leaves the 1 in place, so the
// loop's second pass, the app's third run, must ask again.
TEST(PopupRateRuns, FirstRunStoresOneSecondOpensNoKeepsAsking) {
    std::string dir = FreshDataDir("no");
    {
        AppRun run(dir);
        EXPECT_TRUE(run.h.Log().Contains("PopupRate: First sesion, do not open rate popup"));
        EXPECT_TRUE(run.h.Log().Contains("PopupRate: Try open popup"));
        EXPECT_FALSE(run.Opened());
        EXPECT_FALSE(run.rate->gameObject().activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("Rate_Popup"), 1);
    }
    for (int second = 0; second < 2; ++second) {
        AppRun run(dir);
        EXPECT_TRUE(run.h.Log().Contains("PopupRate: Second sesion, open rate popup"));
        EXPECT_TRUE(run.Opened());
        run.rate->Btn_No();
        // Were this second answer accepted, it would add a tap and store 2, and both checks below
        // would fail.
        run.rate->Btn_Yes();  // one answer per run
        EXPECT_EQ(run.taps, std::vector<std::string>{"button_tap:btn_no@popup_rate_screen"});
        EXPECT_EQ(PlayerPrefs::GetInt("Rate_Popup"), 1);
    }
}

TEST(PopupRateRuns, YesOrDontAskAgainEndTheQuestionForGood) {
    // (answer, its button name)
    for (auto [answer, button] : {std::pair{0, "btn_yes"}, {1, "btn_dontAskAgain"}}) {
        // Each answer gets a directory named after its button, so the 2 stored by one can't
        // silence the prompt for the other.
        std::string dir = FreshDataDir(button);
        { AppRun first(dir); }
        {
            AppRun second(dir);
            ASSERT_TRUE(second.Opened());
            if (answer == 0)
                second.rate->Btn_Yes();
            else
                second.rate->Btn_DontAskAgain();
            second.Back();  // the back key after an answer sends nothing more
            EXPECT_EQ(second.taps, std::vector<std::string>{std::string("button_tap:") + button + "@popup_rate_screen"});
            EXPECT_EQ(PlayerPrefs::GetInt("Rate_Popup"), 2);
        }
        // Only the stored 2 reaches this run, so the prompt must stay shut and its object
        // inactive.
        AppRun third(dir);
        EXPECT_TRUE(third.h.Log().Contains("PopupRate: Don't ask again or rated yes"));
        EXPECT_FALSE(third.Opened());
        EXPECT_FALSE(third.rate->gameObject().activeSelf());
    }
}

// The back key is reported under its own name but counts like No: the value stays 1 and a later
// run asks again.
TEST(PopupRateRuns, BackKeyAnswersOnlyAPromptOnScreen) {
    std::string dir = FreshDataDir("back");
    { AppRun first(dir); }
    AppRun second(dir);
    second.Back();
    EXPECT_EQ(second.taps, std::vector<std::string>{"button_tap:btn_android_return@popup_rate_screen"});
    EXPECT_EQ(PlayerPrefs::GetInt("Rate_Popup"), 1);
}

// The prompt's object is up from the splash on, but the back key answers only the prompt on
// screen: a back press on the splash must not use up the one answer of the run and leave the
// prompt that opens on the menu without a way to close it.
TEST(PopupRateRuns, ABackPressBeforeThePromptOpensLeavesItAnswerable) {
    std::string dir = FreshDataDir("splash-back");
    { AppRun first(dir); }
    // Set up by hand because AppRun goes on to the menu within its constructor, which leaves no
    // moment for a press on the splash.
    Testing::Harness h;
    PlayerPrefs::Open(dir);
    std::vector<std::string> taps;
    GameManager::SetEventSender([&](const std::string& name, const GameManager::TextParameters& p) { taps.push_back(name + ":" + p.at(0).second); });
    SceneManager::RegisterScene("00_Splash", 0, [](Scene&) {});
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {});
    auto& go = h.Create("PopupRate");
    auto& animator = go.AddComponent<Animator>();
    auto& rate = go.AddComponent<PopupRate>();
    rate.animator = &animator;
    SceneManager::LoadScene("00_Splash");
    h.Step();
    Input::FeedKey(KeyCode::Escape, true);
    h.Step();
    Input::FeedKey(KeyCode::Escape, false);
    h.Step();
    EXPECT_TRUE(taps.empty());
    SceneManager::LoadScene("01_Menu");
    h.Step();
    ASSERT_TRUE(animator.IsTriggerSet("Open"));
    // Accepted only if the press on the splash did not use up the answer.
    rate.Btn_No();
    EXPECT_EQ(taps, std::vector<std::string>{"button_tap:btn_no"});
    // The sender refers to the local taps, so it is removed before that goes out of scope.
    GameManager::SetEventSender(nullptr);
    PlayerPrefs::Close();
}

TEST(PopupRateRuns, TheBackKeyThatAnswersThePromptDoesNotAlsoAskToLeave) {
    std::string dir = FreshDataDir("exit");
    PlayerPrefs::Open(dir);
    // Writes the state that a first run leaves behind, which saves playing one; the prompt then
    // opens as on a second run.
    PlayerPrefs::SetInt("Rate_Popup", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    Testing::Harness h;
    PlayerPrefs::Open(dir);
    std::vector<std::string> taps;
    GameManager::SetEventSender([&](const std::string& name, const GameManager::TextParameters& p) { taps.push_back(name + ":" + p.at(0).second); });
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {});
    auto& managers = h.Create("Managers");
    managers.AddComponent<Quillfen::PopupManager>();
    // This is the complete prompt, registered with the popup manager when it opens, unlike the
    // bare component the other tests use.
    PopupRate& rate = BuildRatePrompt(managers.transform());
    auto& exitObject = h.Create("Exit");
    // The popup is handed this canvas below, so the canvas has to be there first.
    exitObject.AddComponent<Canvas>();
    auto& exitPopup = exitObject.AddComponent<Quillfen::Popup>();
    exitPopup.SetCanvas(exitObject.GetComponent<Canvas>());
    auto& panel = h.Create("ExitPanel").AddComponent<Quillfen::ExitPanel>();
    panel._popup = &exitPopup;
    // The menu scene would hold these; here they outlive the test's scene load.
    DontDestroyOnLoad(exitObject);
    DontDestroyOnLoad(panel.gameObject());
    h.Step(2);
    SceneManager::LoadScene("01_Menu");
    h.RunSeconds(0.5f);
    // The rate prompt must be the one open popup before the key is pressed; otherwise the press
    // would not test the conflict.
    ASSERT_EQ(Quillfen::PopupManager::Instance->openPopupCount(), 1);
    Input::FeedKey(KeyCode::Escape, true);
    h.Step();
    Input::FeedKey(KeyCode::Escape, false);
    // Gives the close animation time to finish, and an exit question wrongly raised by the same
    // press time to show.
    h.RunSeconds(0.5f);
    EXPECT_EQ(taps, std::vector<std::string>{"button_tap:btn_android_return"});
    EXPECT_FALSE(exitPopup.isOpen());
    EXPECT_EQ(Quillfen::PopupManager::Instance->openPopupCount(), 0);
    EXPECT_FALSE(rate.gameObject().activeSelf());  // the close animation ended in Disable
    EXPECT_EQ(PlayerPrefs::GetInt("Rate_Popup"), 1);
    GameManager::SetEventSender(nullptr);
    PlayerPrefs::Close();
}
