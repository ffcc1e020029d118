// The on-screen ads log: stamps and colours of each line as drawn, one debugger however often
// it is shown, scrolling back, the safe area and the debug buttons.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/debugger/AdsDebugger.h"
#include "ads/debugger/AdsDebuggerTemplate.h"
#include "ads/debugger/SafeAreaResizer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsFixture.h"

using namespace Quillfen;

namespace {

// Finds the debugger through the world and not through the manager, so a test can also see whether
// a second one was made.
struct DebuggerTest : AdsTest::AdsTestBase {
    void SetUp() override {
        AdsTest::AdsTestBase::SetUp();
        // Registered before a test body runs, so the template is in place whether the debugger is
        // shown by a call or by the setting.
        RegisterAdsDebuggerTemplate();
    }
    // Null until a debugger exists. Lines and the tests dereference the result unchecked, so they
    // call it after ShowDebugger.
    AdsDebugger* Debugger() {
        auto all = Engine::World::Get().FindObjectsOfType<AdsDebugger>(true);
        return all.empty() ? nullptr : all.front();
    }
    int Debuggers() { return static_cast<int>(Engine::World::Get().FindObjectsOfType<AdsDebugger>(true).size()); }
    Engine::Text& Lines() { return *Debugger()->m_debugTexts.Get(); }
    // Compares with a tolerance of 0.01, which is more than one step of an 8-bit channel (1/255,
    // about 0.004). Alpha is left out.
    static bool Same(Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    }
};

}  // namespace

// Checks the line twice: Log gives the text with its colour tags, while visibleText gives what is
// drawn, with the tags gone.
TEST_F(DebuggerTest, LineIsDrawnWithAWhiteStampAndItsFormatsColour) {
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    manager->ShowDebugger();
    h.RunSeconds(65);
    // Clearing after the 65 seconds drops the opening lines, so the whole log can be compared with
    // just the two lines below.
    Debugger()->ClearDebug();
    manager->Log("Banner ENABLED", AdFormat::BANNER);
    manager->Log("general", AdFormat::NONE);
    h.Step();
    EXPECT_EQ(Debugger()->Log(), "<color=white>[.00:01:05] </color><color=#00FFFF>Banner ENABLED</color>\n"
                                 "<color=white>[.00:01:05] </color><color=white>general</color>\n");
    Engine::Text& text = Lines();
    const std::string& visible = text.visibleText();
    // The stamp with its trailing space is 12 characters, indices 0 to 11, so index 11 is still
    // white and index 12 is the B of Banner. The line has to start at 0 for these indices to hold.
    ASSERT_EQ(visible.rfind("[.00:01:05] Banner ENABLED", 0), 0u) << visible;
    const Engine::Color white{1, 1, 1, 1}, cyan{0, 1, 1, 1};
    EXPECT_TRUE(Same(text.GetCharacterColor(0), white)) << "the stamp";
    EXPECT_TRUE(Same(text.GetCharacterColor(11), white));
    EXPECT_TRUE(Same(text.GetCharacterColor(12), cyan)) << "the text";
    const int general = static_cast<int>(visible.find("general"));
    EXPECT_TRUE(Same(text.GetCharacterColor(general), white)) << "a general line is white throughout";

    // Each format has its own colour.
    EXPECT_EQ(Debugger()->Stamped("x", AdFormat::NATIVE_AD, 3723), "<color=white>[.01:02:03] </color><color=pink>x</color>");
    // Stamped takes whole seconds: the 3723 above is 3600 + 120 + 3, hence 01:02:03, and zero
    // still fills all three two-digit fields.
    EXPECT_EQ(Debugger()->Stamped("x", AdFormat::REWARDED_INTERSTITIAL, 0), "<color=white>[.00:00:00] </color><color=#FF7F00>x</color>");
}

// Showing twice, or hiding and showing again, has to reuse the one debugger; a second one would
// also listen to the log and draw over the first.
TEST_F(DebuggerTest, ShownOnceHiddenAndShownAgainAndBySetting) {
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    manager->HideDebugger();  // nothing to hide yet
    EXPECT_EQ(Debuggers(), 0);
    EXPECT_FALSE(manager->isDebuggerActive());
    manager->ShowDebugger();
    manager->ShowDebugger();
    h.Step();
    EXPECT_EQ(Debuggers(), 1);
    EXPECT_TRUE(manager->isDebuggerActive());
    EXPECT_EQ(Lines().visibleText().find(Engine::Application::Description().title + " " + Engine::Application::version()), 0u)
        << "the app's name and version come first";
    manager->HideDebugger();
    EXPECT_FALSE(manager->isDebuggerActive());
    // Sent between the hide and the next show, so it must be missing later: showing again does not
    // replay what was logged meanwhile.
    manager->Log("while hidden", AdFormat::NONE);
    manager->ShowDebugger();
    manager->Log("shown again", AdFormat::NONE);
    h.Step();
    EXPECT_EQ(Debuggers(), 1);
    EXPECT_EQ(Debugger()->Log().find("while hidden"), std::string::npos) << "a hidden log does not listen";
    EXPECT_NE(Debugger()->Log().find("shown again"), std::string::npos);
}

TEST_F(DebuggerTest, SurvivesSceneChanges) {
    Engine::SceneManager::RegisterScene("Other", 5, [](Engine::Scene&) {});
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    // The manager's object has to outlive the load as well, or the manager pointer used below
    // would dangle.
    Engine::DontDestroyOnLoad(Object());
    manager->ShowDebugger();
    h.Step();
    Engine::SceneManager::LoadScene("Other");
    // A few frames let the scene change finish before the debugger is counted.
    h.Step(3);
    EXPECT_EQ(Debuggers(), 1);
    EXPECT_TRUE(manager->isDebuggerActive());
    manager->Log("after the load", AdFormat::NONE);
    // Read without another step: a line is in the log text as soon as it is sent, and only drawing
    // waits for a frame.
    EXPECT_NE(Debugger()->Log().find("after the load"), std::string::npos);
}

// ShowDebugger and StartInitialization are both left out, so the setting alone has to bring the
// debugger up once the manager wakes.
TEST_F(DebuggerTest, TheSettingShowsItWhenTheManagerStarts) {
    auto settings = AdsTest::UsingFormats({AdFormat::BANNER});
    settings.m_enableDebugger = true;
    Make(settings);
    h.Step();
    EXPECT_TRUE(manager->isDebuggerActive());
}

TEST_F(DebuggerTest, ShowsTheNewestLinesAndScrollsBack) {
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    manager->ShowDebugger();
    h.Step();
    // Far more lines than the panel can hold, so the test can tell laying out a window of lines
    // from laying out the whole log.
    for (int i = 0; i < 300; ++i) manager->Log("line " + std::to_string(i), AdFormat::INTERSTITIAL);
    h.Step();
    std::string shown = Lines().visibleText();
    EXPECT_NE(shown.find("line 299"), std::string::npos);
    EXPECT_EQ(shown.find("line 200\n"), std::string::npos) << "only what fits is laid out";
    Engine::RectTransform* rect = Lines().rectTransform();
    // The laid-out text must fit its rectangle, otherwise the newest lines at the bottom would be
    // cut off.
    EXPECT_LE(Lines().preferredHeight(), rect->rect().height);

    // The offset counts lines back from the newest: 299 - 50 = 249 becomes the last line shown.
    Debugger()->SetScrollBack(50);
    h.Step();
    shown = Lines().visibleText();
    EXPECT_EQ(shown.find("line 299"), std::string::npos);
    EXPECT_NE(shown.find("line 249"), std::string::npos);
    manager->Log("newer", AdFormat::NONE);  // a reader who scrolled back keeps their place
    h.Step();
    EXPECT_NE(Lines().visibleText().find("line 249"), std::string::npos);

    Engine::PointerEventData drag;
    drag.delta = {0, 400};  // upwards: back towards the newest lines
    Debugger()->OnDrag(drag);
    h.Step();
    EXPECT_LT(Debugger()->ScrollBack(), 51);
    Debugger()->SetScrollBack(1000000);
    // The 300 numbered lines and the one sent after them make 301, the largest offset accepted; a
    // larger request is clamped and not refused.
    EXPECT_EQ(Debugger()->ScrollBack(), 301) << "no further back than the first line";
}

TEST_F(DebuggerTest, PanelFollowsTheSafeAreaInTheFrameItChanges) {
    Engine::Screen::SetSize(2400, 1080);
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    manager->ShowDebugger();
    h.Step();
    auto resizers = Engine::World::Get().FindObjectsOfType<SafeAreaResizer>(true);
    ASSERT_EQ(resizers.size(), 1u);
    // The area is in pixels and the anchors are fractions of the screen width: 120 / 2400 = 0.05
    // on the left and (120 + 2160) / 2400 = 0.95 on the right. A single step follows, so a resizer
    // that lagged a frame would fail.
    Engine::Screen::SetSafeArea({120, 0, 2160, 1080});  // a notch each side when held sideways
    h.Step();
    EXPECT_FLOAT_EQ(resizers[0]->Panel->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(resizers[0]->Panel->anchorMax().x, 0.95f);

    // Without a RectTransform there is nothing to anchor; the component writes a line naming its
    // object when it is added, before any frame runs.
    Engine::GameObject& bare = h.Create("Bare");
    bare.AddComponent<SafeAreaResizer>();
    EXPECT_TRUE(h.Log().Contains("Cannot apply safe area - no RectTransform found on Bare"));
}

TEST_F(DebuggerTest, ButtonsSwitchAdsOffAndOn) {
    AddAdapter();
    Make(AdsTest::UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL}));
    Start();
    manager->ShowDebugger();
    h.Step();
    // Invokes the click handlers by object name, without pointer events or a raycast. A name that
    // matches no button does nothing, so it is the expectation after each press that catches a
    // renamed button.
    auto press = [&](const char* name) {
        for (Engine::Button* b : Engine::World::Get().FindObjectsOfType<Engine::Button>(true))
            if (b->gameObject().name() == name) b->onClick.Invoke();
    };
    press("RemoveAds");
    EXPECT_TRUE(manager->IsAdRemoved());
    press("RestoreAds");
    EXPECT_FALSE(manager->IsAdRemoved());
    // Pressed after RestoreAds because removing ads takes interstitials out of use. The fake
    // adapter has had no interstitial marked as loaded, so the request gets as far as the loaded
    // check and stops there.
    press("ShowInterstitial");
    EXPECT_TRUE(h.Log().Contains("Interstitial not loaded. Show interstitial cancelled"));
}
