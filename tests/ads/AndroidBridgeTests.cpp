// The Android side as the ads library sees it: reports of the watchdog plug-in counted across
// runs, the consent button, and the static helpers over the bridge.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AndroidHelpers.h"
#include "ads/ModifyConsentButton.h"
#include "ads/SystemControlQFN.h"
#include "platform/sdk/android/AndroidJava.h"
#include "tests/ads/AdsFixture.h"

using namespace Quillfen;

namespace {
struct BridgeTest : AdsTest::AdsTestBase {
    // The frame after adding the component lets it start before a test sends it messages.
    SystemControlQFN& Tracker() {
        auto& tracker = Object().AddComponent<SystemControlQFN>();
        h.Step();
        return tracker;
    }
};
}  // namespace

// Messages are addressed by object and method name and wait for the next frame. The subscriber
// receives the running total, not one per report, so two reports announce 1 and then 2.
TEST_F(BridgeTest, ReportsAreCountedStoredAndAnnouncedOnTheMainThread) {
    SystemControlQFN& tracker = Tracker();
    EXPECT_FALSE(tracker.HadANR());
    std::vector<int> announced;
    tracker.OnANRDetected.Subscribe([&](int32_t n) { announced.push_back(n); });

    Engine::Android::SendMessage("Managers", "ANRDetected", "frozen for 6 s");
    EXPECT_TRUE(announced.empty()) << "delivered on a later frame";
    h.Step();
    Engine::Android::SendMessage("Managers", "ANRDetected", "again");
    Engine::Android::SendMessage("Managers", "DebugFromJava", "hello");
    // One frame delivers both waiting messages, to different receivers on the same object.
    h.Step();
    EXPECT_EQ(announced, (std::vector<int>{1, 2}));
    EXPECT_TRUE(h.Log().Contains("[ANR tracker]: frozen for 6 s"));
    EXPECT_TRUE(h.Log().Contains("[FROM JAVA]: hello"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SystemControlQFN::PP_ANR_AMOUNT), 2);
    // The count must already be saved, not just set: an app that froze may be killed before a
    // later save.
    EXPECT_EQ(Engine::PlayerPrefs::PendingWrites(), 0u);

    // The next run reads the count when its tracker is created.
    Engine::World::Get().Destroy(*object);
    h.Step();
    // Makes Tracker() build a new object. Only the stored preference survives, so HadANR below can
    // be true only through it.
    object = nullptr;
    EXPECT_TRUE(Tracker().HadANR());
}

// The tracker's object must exist, so that the second message fails for its unknown operation and
// not for a missing object.
TEST_F(BridgeTest, MessagesForMissingObjectsOrOperationsAreWarnedAbout) {
    Tracker();
    Engine::Android::SendMessage("Nobody", "ANRDetected", "x");
    Engine::Android::SendMessage("Managers", "Unknown", "x");
    h.Step();
    EXPECT_TRUE(h.Log().Contains("[Android] SendMessage: object Nobody not found"));
    EXPECT_TRUE(h.Log().Contains("[Android] SendMessage: Managers has no receiver for Unknown"));
    // The report sent to Nobody must not reach the tracker by another way.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SystemControlQFN::PP_ANR_AMOUNT), 0);
}

// The button can learn of the form in two ways: from the announcement when it exists before the
// start, or from the manager's state when it is created later, after the announcement has passed.
// Both orders are run.
TEST_F(BridgeTest, ConsentButtonAppearsOnlyWhenTheFormMayBeOpenedAgain) {
    struct Case { bool underGdpr; bool openedBeforeLoad; };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "GDPR " << c.underGdpr << ", opened before the form loaded " << c.openedBeforeLoad);
        Behaviour({{"privacyOptionsRequired", c.underGdpr}});
        AddAdapter();
        Make(AdsTest::UsingAllFormats());
        auto& buttonObject = h.Create("ConsentButton");
        auto makeButton = [&] {
            auto& button = h.Create("Screen").AddComponent<ModifyConsentButton>();
            // Must be set before the frame below, in which the component first runs and needs the
            // object to show or hide.
            button._buttonObject = &buttonObject;
            h.Step();
        };
        if (c.openedBeforeLoad) makeButton();
        Start();
        if (!c.openedBeforeLoad) makeButton();
        EXPECT_EQ(buttonObject.activeSelf(), c.underGdpr);
        // Resets the whole world rather than destroying one object, because the screen and button
        // objects of this round must go too.
        Engine::World::Reset();
        object = nullptr;
        Engine::Sdk::ResetAll();
    }
}

// Consent is not required here, so the start passes without a form. The form opened by the click
// is therefore the first one.
TEST_F(BridgeTest, TheConsentButtonOpensTheFormAgain) {
    Behaviour({{"privacyOptionsRequired", true}});
    AddAdapter();
    Make(AdsTest::UsingAllFormats());
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    auto& button = h.Create("Screen").AddComponent<ModifyConsentButton>();
    h.Step();
    button.ButtonClick();
    h.RunSeconds(0.2f);
    ASSERT_TRUE(Engine::Consent::ConsentForm::Showing() != nullptr);
    AnswerForm(Engine::Consent::ConsentForm::Choice::ConfirmChoices);
    // The new choice takes effect, and the line below checks that reopening the form does not undo
    // the finished initialization.
    EXPECT_FALSE(Engine::Consent::ConsentInformation::PersonalizedAds());
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(BridgeTest, HelpersReachTheirJavaClasses) {
    // Nothing is stored under the key yet, so the default comes back. After the write the same
    // call returns the stored value.
    EXPECT_EQ(AndroidNativeSharedPreferences::GetSharedPreference("k", "none"), "none");
    AndroidNativeSharedPreferences::SetSharedPreference("k", "v");
    EXPECT_EQ(AndroidNativeSharedPreferences::GetSharedPreference("k", "none"), "v");
    AdSettings::SetDataProcessingOptions({"LDU"}, 1, 1000);
    EXPECT_TRUE(h.Log().Contains("[Android] data processing options [LDU], country 1, state 1000"));
    // Reads the options back from the Java class itself, by its name, which shows that the helper
    // reached that class and did not just log.
    auto options = Engine::Android::JavaClass("com.facebook.ads.AdSettings").CallStatic("getDataProcessingOptions");
    EXPECT_EQ(std::get<std::vector<std::string>>(options), std::vector<std::string>{"LDU"});
    Engine::Android::JavaClass missing("com.example.Missing");
    // An unknown class gives an unbound object and a log line, not an exception. An unknown
    // method, further down, is likewise only logged.
    EXPECT_FALSE(missing.IsBound());
    EXPECT_TRUE(h.Log().Contains("[Android] class not found: com.example.Missing"));
    Engine::Android::JavaClass("java.util.Locale").CallStatic("nothing");
    EXPECT_TRUE(h.Log().Contains("[Android] no static method nothing on java.util.Locale"));
}
