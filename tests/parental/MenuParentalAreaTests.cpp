// The parental area in the menu as the app builds it, with the packaged content and the app's
// managers, and the parental settings of a settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/menu/AppAutoplay.h"
#include "parental/AgeVerification.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/SettingsFile.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "popups/PopupManager.h"
#include "scenes/Scenes.h"
#include "tests/support/AppScene.h"
#include "tests/support/Harness.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct AppMenu : ::testing::Test {
    Testing::Harness h;
    Testing::AppScene app{h, "parental-menu", R"json({"managers": {
            "ParentalPanel": {"URL_BRISORA": "https://web.example/", "URL_PRIVACY": "javascript:alert(1)"},
            "AgeVerification": {"wrongAnswersBeforeRest": 2}}})json"};

    void SetUp() override { app.Load("01_Menu", 2); }
    // A person's tap on the button of that name, which must be there to take it.
    void Tap(const std::string& name) { app.TapButton(name); }
    void Type(const std::string& digits) {
        for (char c : digits) Tap(std::string("Digit") + c);
    }
};

}  // namespace

TEST_F(AppMenu, TheParentsButtonOpensTheGateAndAnAdultsYearThePanelWithTheSettingsAddresses) {
    Tap("ForParentsButton");
    h.RunSeconds(0.5f);
    ASSERT_TRUE(h.Log().Contains("[Popup.Open] name = AgeVerification"));
    ASSERT_TRUE(Quillfen::AgeVerification::Instance);
    Quillfen::AgeVerification::Instance->currentYear = [] { return 2025; };
    EXPECT_FALSE(AppAutoplay::FindButton("Website"));  // the panel is behind the gate
    // Two wrong answers rest the keypad with these settings.
    Type("20152015");
    EXPECT_TRUE(h.Log().Contains("[AgeVerification] 2 wrong answers in a row: the keypad rests 5 s"));
    EXPECT_FALSE(AppAutoplay::FindButton("Digit1"));
    h.RunSeconds(5.2f);
    Type("1980");
    h.RunSeconds(0.5f);
    EXPECT_TRUE(h.Log().Contains("[Popup.Open] name = ParentalPanel"));

    Tap("Website");
    Tap("Privacy");
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://web.example/", "https://www.brisora.example/privacy"}));
    EXPECT_TRUE(h.Log().Contains("managers.ParentalPanel.URL_PRIVACY' is not a web or store address"));
    Tap("Close");
    EXPECT_EQ(Quillfen::PopupManager::Instance->openPopupCount(), 0);
}

// The panel's rating link asks for the store's review card; its page opens only when none comes.
TEST_F(AppMenu, TheRatingLinkAsksForTheReviewCardBeforeAnyStorePage) {
    Tap("ForParentsButton");
    h.RunSeconds(0.5f);
    ASSERT_TRUE(Quillfen::AgeVerification::Instance);
    Quillfen::AgeVerification::Instance->currentYear = [] { return 2025; };
    Type("1980");
    h.RunSeconds(0.5f);
    Tap("Rate");
    h.RunSeconds(1);
    EXPECT_TRUE(h.Log().Contains("[Review] LaunchReviewFlow: review card shown"));
    h.RunSeconds(3);  // nobody taps in a headless run: the card answers by itself
    EXPECT_TRUE(h.Log().Contains("[Review] review card answered"));
    EXPECT_TRUE(Application::OpenedUrls().empty());
}
