// The remote ad settings: "AdSettings" and "CollapsibleSettings" read once Firebase passes and
// handed to their managers; bad documents give defaults or cleaned values with one line each;
// the monetization awaiter's two events; the buttons that leave the app on purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "analytics/LinkButton.h"
#include "analytics/MonetizationSystemAwaiter.h"
#include "analytics/RemoteAdsConfigurationSetter.h"
#include "analytics/RemoteCollapsableBannerConfigurationSetter.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "popups/RateButton.h"
#include "popups/RateNativo.h"
#include "tests/adsremote/CollapsibleFixture.h"

using namespace Quillfen;

namespace {

// Tests call Remote before adding FirebaseManager, so the values and delays are in place when
// Firebase starts. The readers then act on Firebase's pass, and the checks look at the managers'
// records and at the log.
class RemoteSettings : public AdsRemoteTest::CollapsibleTest {
protected:
    FirebaseManager* firebase = nullptr;

    // Remote configuration answering with `values` (a JSON object of keys), quickly unless said.
    void Remote(const std::string& values, double fetchSeconds = 0.1, const std::string& fetch = "success") {
        WriteFile(dir / "rc.json", values);
        Engine::LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
        // The dependency and fetch delays add up: the default pair passes a little after 0.2 s,
        // and a 3.3 s fetch at about 3.5 s. A fetch of "never" keeps Firebase from passing.
        Engine::Sdk::SetBehaviourJson(nlohmann::json{{"firebase", {{"dependencySeconds", 0.1}, {"fetchSeconds", fetchSeconds}, {"fetch", fetch}}},
                                                     {"consent", {{"updateSeconds", 0.05}, {"answer", "person"}}},
                                                     {"android", {{"watchdogSeconds", 30}}}}
                                          .dump());
    }
    // The managers as the app places them: Firebase and the two readers first.
    void MakeFirebaseAndReaders() {
        firebase = &Object().AddComponent<FirebaseManager>();
        Object().AddComponent<RemoteAdsConfigurationSetter>();
        Object().AddComponent<RemoteCollapsableBannerConfigurationSetter>();
    }
    bool WaitForFirebase() { return RunUntil([&] { return firebase->IsInitialized(); }); }
    // Warning and error lines (about `about`, when given).
    int Problems(const std::string& about = "") {
        int n = 0;
        // The condition adds 1 or 0. An empty `about` is found in every text, so without an
        // argument all lines above Info count.
        for (auto& l : h.Log().Lines()) n += l.level != Engine::LogLevel::Info && l.text.find(about) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(RemoteSettings, AdSettingsAreLoggedCleanedAndThePhasesFollowThem) {
    Remote(R"({"AdSettings": {"TimeNoAds": 60, "TimeHighCPM": -5, "TimeMediumCPM": 30}})");
    // 4096 MB lies above the 2 GB limit, so the device is high-end and the high-end lengths apply.
    // The low-end lengths are absent from the document and stay 0.
    Engine::Application::Settings().systemMemorySizeMB = 4096;
    AddAdapter();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    MakeFirebaseAndReaders();
    ASSERT_TRUE(WaitForFirebase());
    ExpectInOrder({"[RemoteAdsConfigurationSetter] Retrieving AdsInfo",
                   "[RemoteAdsConfigurationSetter] remote value 'AdSettings' key 'TimeHighCPM' is -5; 0 is used",
                   "[RemoteAdsConfigurationSetter] Time between fullscreen ads: 30",
                   "[RemoteAdsConfigurationSetter] High-end device (Limit: 2GB)",
                   "[RemoteAdsConfigurationSetter] NoAds time. high-end: 60. low-end: 0",
                   "[RemoteAdsConfigurationSetter] HighCPM time. high-end: 0. low-end: 0",
                   "[RemoteAdsConfigurationSetter] MediumCPM time. high-end: 30. low-end: 0"});
    EXPECT_EQ(Problems("AdSettings"), 1);
    // The ads manager starts after the readers, as the start order has it, on the remote lengths.
    const float start = Engine::Time::realtimeSinceStartup();
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NO_ADS);
    // Start has already used some simulated time, which is subtracted so that the check falls 59.9
    // s after `start`. If Start took 0.5 s, this runs 59.4 s.
    h.RunSeconds(start + 59.9f - Engine::Time::realtimeSinceStartup());
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NO_ADS);
    h.RunSeconds(0.7f);  // the phases began once consent was answered, a little after the start
    EXPECT_NE(manager->CurrentAdPhase(), AdPhase::NO_ADS);
    // About 100 s have passed by now. The lengths are 60 s without ads, 0 s high and 30 s medium,
    // 90 s together, so the normal phase has begun.
    h.RunSeconds(40);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    EXPECT_TRUE(h.Log().Contains("NORMAL_CPM phase started"));
}

TEST_F(RemoteSettings, CollapsibleSettingsReachTheManagerBeforeItStarts) {
    // A text value holding the JSON, as the remote service hands it out.
    Remote(R"({"CollapsibleSettings": "{\"Enabled\":1,\"StartingGame\":3,\"Frequency\":2,\"MaxSecondsInGame\":20}"})");
    // Launch is not used here because it sets a configuration of its own, which would hide whether
    // the remote one arrived.
    adapter = &Object().AddComponent<AdsRemoteTest::BannerTypeAdapter>();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    rules = &Object().AddComponent<CollapsibleBannerManager>(CollapsibleBannerManager::Settings{._printLog = true});
    MakeFirebaseAndReaders();
    ASSERT_TRUE(WaitForFirebase());
    Start();
    // The rules start only after Firebase has passed and the readers have handed over their
    // values, so the logged numbers must be the remote 3, 2 and 20 instead of the defaults 2, 2
    // and 30.
    rules->StartInitialization();
    EXPECT_TRUE(h.Log().Contains("Collapsible manager:\nstartingGame: 3\nfrequency: 2\nmaxTime: 20"));
    EXPECT_EQ(PlayGame(), BannerType::NORMAL);
    EXPECT_EQ(PlayGame(), BannerType::NORMAL);
    // NewGame leaves the banner on screen, so its visible time can run into the cap. PlayGame
    // would destroy it at once.
    EXPECT_EQ(NewGame(), BannerType::COLLAPSIBLE);
    h.RunSeconds(20.1f);
    EXPECT_EQ(adapter->requested.back(), BannerType::NORMAL) << "the remote 20 s cap";
    EXPECT_EQ(Problems("Collapsible"), 0);
}

TEST_F(RemoteSettings, TheCollapsibleReaderSetsTheRulesOfTheLivingManager) {
    // Enabled is absent and takes its default of 1, while 4 is kept as given. The two negative
    // values are cleaned differently: Frequency goes up to 1, its smallest value, and
    // MaxSecondsInGame goes back to its default of 30.
    Remote(R"({"CollapsibleSettings": {"StartingGame": 4, "Frequency": -3, "MaxSecondsInGame": -1}})");
    auto& collapsible = Object().AddComponent<CollapsibleBannerManager>();
    MakeFirebaseAndReaders();
    ASSERT_TRUE(WaitForFirebase());
    h.Step();
    const CollapsibleBannerConfiguration& c = collapsible.collapsibleBannerConfig();
    EXPECT_EQ(c.Enabled, 1);
    EXPECT_EQ(c.StartingGame, 4);
    EXPECT_EQ(c.Frequency, 1);
    EXPECT_EQ(c.MaxSecondsInGame, 30);
    EXPECT_EQ(h.Log().Count("[RemoteCollapsableBannerConfigurationSetter] remote value 'CollapsibleSettings' key 'Frequency' is -3; 1 is used"), 1);
    EXPECT_EQ(h.Log().Count("key 'MaxSecondsInGame' is -1; 30 is used"), 1);
}

TEST_F(RemoteSettings, MissingValuesGiveTheDefaultsWithTheirFailureLines) {
    // The fetch itself succeeds with an empty document, so Firebase passes and each reader then
    // fails on its own missing key.
    Remote("{}");
    auto& collapsible = Object().AddComponent<CollapsibleBannerManager>();
    // Both managers are first given values that differ from the defaults, here 0 and 7 and below
    // an interval of 99. Finding the defaults afterwards shows that a failed read replaces the
    // record and does not leave it alone.
    collapsible.SetCollapsibleBannerCofiguration({.Enabled = 0, .StartingGame = 7});
    MakeFirebaseAndReaders();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    AdsConfiguration before;
    before.TimeBetweenFullScreenAds = 99;
    manager->SetAdsConfiguration(before);
    ASSERT_TRUE(WaitForFirebase());
    h.Step();
    EXPECT_EQ(h.Log().Count("ERROR retrieving json from RemoteConfig with key 'AdSettings'"), 1);
    EXPECT_EQ(h.Log().Count("CollapsibleBannerManager: Error retrieving json from RemoteConfig with key 'CollapsibleSettings'"), 1);
    EXPECT_EQ(manager->AdsConfig().TimeBetweenFullScreenAds, 30.f);
    EXPECT_EQ(manager->AdsConfig().RAM_Limit_GB, 2);
    const CollapsibleBannerConfiguration& c = collapsible.collapsibleBannerConfig();
    EXPECT_EQ((std::vector<int>{c.Enabled, c.StartingGame, c.Frequency, c.MaxSecondsInGame}), (std::vector<int>{1, 2, 2, 30}));
    EXPECT_TRUE(h.Log().Contains("[RemoteAdsConfigurationSetter] Time between fullscreen ads: 30"));
}

TEST_F(RemoteSettings, AReaderStartedAfterThePassAppliesAtOnceAndNeverAgain) {
    Remote(R"({"AdSettings": {"TimeBetweenFullScreenAds": 60}})");
    firebase = &Object().AddComponent<FirebaseManager>();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    ASSERT_TRUE(WaitForFirebase());
    // Firebase has already passed when this reader is added, so it cannot rely on hearing the
    // event. It must see the finished state by itself, and one step is enough for that.
    Object().AddComponent<RemoteAdsConfigurationSetter>();
    h.Step();
    EXPECT_EQ(manager->AdsConfig().TimeBetweenFullScreenAds, 60.f);
    EXPECT_TRUE(h.Log().Contains("Time between fullscreen ads: 60"));
    firebase->StartInitialization();  // a second pass
    RunUntil([&] { return firebase->IsInitialized(); });
    // The extra second leaves room for the second pass, which needs little more than 0.2 s. The
    // single log line shows the reader did not apply its values again.
    h.RunSeconds(1);
    EXPECT_EQ(h.Log().Count("Retrieving AdsInfo"), 1);
}

TEST_F(RemoteSettings, WithoutAPassNothingIsReadAndTheManagersKeepTheirRecords) {
    Remote(R"({"AdSettings": {"TimeBetweenFullScreenAds": 60}})", 0.1, "never");
    MakeFirebaseAndReaders();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    AdsConfiguration mine;
    mine.TimeBetweenFullScreenAds = 12;
    manager->SetAdsConfiguration(mine);
    // Five seconds is far beyond the usual 0.2 s pass. With no pass the readers do not even write
    // defaults, so the interval of 12 set by hand stays.
    h.RunSeconds(5);
    EXPECT_FALSE(h.Log().Contains("Retrieving AdsInfo"));
    EXPECT_EQ(manager->AdsConfig().TimeBetweenFullScreenAds, 12.f);
}

// Each bad remote text: the record it gives and how many warning or error lines it cost.
TEST_F(RemoteSettings, BadAdSettingsGiveDefaultsOrCleanedValuesWithOneLineEach) {
    // The text is valid JSON with 80 nested lists under TimeNoAds. Only that key may fall back to
    // 0: the 5 for TimeHighCPM beside it must still be read.
    std::string deep = "{\"TimeHighCPM\": 5, \"TimeNoAds\": " + std::string(80, '[') + std::string(80, ']') + "}";
    // A well-formed document of just over 17 MB, so that its size alone gives a reason to refuse
    // it.
    std::string huge = "{\"TimeNoAds\": \"" + std::string(17u * 1024u * 1024u, 'x') + "\"}";
    // `line` is a piece of the expected log text, or null for a case that must log nothing. The
    // other fields are the number of problem lines and the values the record must end with.
    struct Case {
        std::string text;
        int lines;
        int timeNoAds, timeHighCPM;
        float interval;
        ActionsWithANR anr;
        const char* line;
    };
    // A text that is no usable object gives all defaults for one line, while a bad key costs only
    // itself. 2147483648 is one above the int range and falls back to 0, while 2147483647 beside
    // it is kept. 4294967296 would wrap to 0 in 32 bits, so the expected line tells a refusal from
    // a silent wrap. 1e39 does not fit a float. Negative phase times become 0, but an interval of
    // -1 passes unchanged. Unknown names, including a different letter case, are ignored without a
    // line.
    const Case cases[] = {
        {"", 1, 0, 0, 30, ActionsWithANR::NONE, "with key 'AdSettings': the value is empty"},
        {"[1, 2]", 1, 0, 0, 30, ActionsWithANR::NONE, "with key 'AdSettings': it is a list, not an object"},
        {"\"TimeNoAds\"", 1, 0, 0, 30, ActionsWithANR::NONE, "it is a text, not an object"},
        {"null", 1, 0, 0, 30, ActionsWithANR::NONE, "it is null, not an object"},
        {"{\"TimeNoAds\": 60,", 1, 0, 0, 30, ActionsWithANR::NONE, "with key 'AdSettings': not valid JSON"},
        {deep, 1, 0, 5, 30, ActionsWithANR::NONE, "TimeNoAds"},
        {huge, 1, 0, 0, 30, ActionsWithANR::NONE, "larger than 16 MB"},
        {R"({"ActionWithANR": 7})", 1, 0, 0, 30, ActionsWithANR::NONE, "key 'ActionWithANR' has an unknown value 7"},
        {R"({"ActionWithANR": "SOMETIMES"})", 1, 0, 0, 30, ActionsWithANR::NONE, "has an unknown value 'SOMETIMES'"},
        {R"({"ActionWithANR": "NOADS", "TimeNoAds": 10})", 0, 10, 0, 30, ActionsWithANR::NOADS, nullptr},
        {R"({"ActionWithANR": 1})", 0, 0, 0, 30, ActionsWithANR::CHANGE_TO_LEVELPLAY, nullptr},
        {R"({"TimeNoAds": 4294967296})", 1, 0, 0, 30, ActionsWithANR::NONE, "key 'TimeNoAds'"},
        {R"({"TimeNoAds": 2147483648, "TimeHighCPM": 2147483647})", 1, 0, 2147483647, 30, ActionsWithANR::NONE, "key 'TimeNoAds'"},
        {R"({"TimeNoAds": 1.5})", 1, 0, 0, 30, ActionsWithANR::NONE, "key 'TimeNoAds'"},
        {R"({"TimeNoAds": "60"})", 1, 0, 0, 30, ActionsWithANR::NONE, "key 'TimeNoAds'"},
        {R"({"TimeNoAds": -5, "LowEndTimeHighCPM": -1})", 2, 0, 0, 30, ActionsWithANR::NONE, "key 'TimeNoAds' is -5; 0 is used"},
        {R"({"TimeNoAds": -2147483648})", 1, 0, 0, 30, ActionsWithANR::NONE, "is -2147483648; 0 is used"},
        {R"({"TimeBetweenFullScreenAds": 60})", 0, 0, 0, 60, ActionsWithANR::NONE, nullptr},
        {R"({"TimeBetweenFullScreenAds": -1})", 0, 0, 0, -1, ActionsWithANR::NONE, nullptr},
        {R"({"TimeBetweenFullScreenAds": 1e39})", 1, 0, 0, 30, ActionsWithANR::NONE, "key 'TimeBetweenFullScreenAds'"},
        {R"({"timenoads": 60, "Other": [1]})", 0, 0, 0, 30, ActionsWithANR::NONE, nullptr},
    };
    for (const Case& c : cases) {
        // The label is cut to 60 characters, or a failure in the oversized case would print all 17
        // MB.
        SCOPED_TRACE(c.text.substr(0, 60));
        // Clearing here makes Problems count only the lines of the current case.
        h.Log().Clear();
        AdsConfiguration r = RemoteAdsConfigurationSetter::FromRemoteText(c.text);
        EXPECT_EQ(Problems(), c.lines);
        EXPECT_EQ(r.TimeNoAds, c.timeNoAds);
        EXPECT_EQ(r.TimeHighCPM, c.timeHighCPM);
        EXPECT_EQ(r.TimeBetweenFullScreenAds, c.interval);
        EXPECT_EQ(r.ActionWithANR, c.anr);
        // No case sets these two keys, so they must keep their defaults whatever happens to the
        // others.
        EXPECT_EQ(r.RAM_Limit_GB, 2);
        EXPECT_EQ(r.NativeAdOrder, -1);
        if (c.line) {
            EXPECT_TRUE(h.Log().Contains(c.line)) << c.line;
        }
    }
}

TEST_F(RemoteSettings, BadCollapsibleSettingsGiveDefaultsOrCleanedValuesWithOneLineEach) {
    struct Case {
        std::string text;
        int lines;
        std::vector<int> rules;  // Enabled, StartingGame, Frequency, MaxSecondsInGame
    };
    // Absent keys take their defaults without a line, so {"Enabled": 0} costs nothing. Negative
    // values cost one line each: -4 for Enabled and -1 for StartingGame both become 1, which for
    // StartingGame is not its default of 2. In the sixth case 3000000000 is beyond the int range,
    // 2.5 is not whole and "20" is a text, so three lines are logged and three defaults used.
    const Case cases[] = {
        {"", 1, {1, 2, 2, 30}},
        {"[]", 1, {1, 2, 2, 30}},
        {"{\"Enabled\": 0}", 0, {0, 2, 2, 30}},
        {"{\"Enabled\": -4, \"StartingGame\": -1}", 2, {1, 1, 2, 30}},
        {"{\"Frequency\": -3, \"MaxSecondsInGame\": -1}", 2, {1, 2, 1, 30}},
        {"{\"StartingGame\": 3000000000, \"Frequency\": 2.5, \"MaxSecondsInGame\": \"20\"}", 3, {1, 2, 2, 30}},
        {"{\"Enabled\": 1, \"StartingGame\": 3, \"Frequency\": 2, \"MaxSecondsInGame\": 20}", 0, {1, 3, 2, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        h.Log().Clear();
        CollapsibleBannerConfiguration r = RemoteCollapsableBannerConfigurationSetter::FromRemoteText(c.text);
        EXPECT_EQ(Problems(), c.lines);
        EXPECT_EQ((std::vector<int>{r.Enabled, r.StartingGame, r.Frequency, r.MaxSecondsInGame}), c.rules);
    }
    EXPECT_FALSE(h.Log().Contains("ERROR")) << "the collapsible reader warns";
}

// ---- the awaiter ----

struct Awaiter : RemoteSettings {
    // Each entry is the event's name and the seconds from the awaiter's creation to the event, so
    // a test can check which event came, when, and that no second one followed.
    std::vector<std::pair<std::string, float>> raised;
    // The ads manager passes at once; Firebase passes after `firebaseSeconds` (or never).
    void Run(float minWait, float maxWait, double firebaseSeconds, float seconds) {
        // A negative `firebaseSeconds` selects the fetch that does not finish, which is how a test
        // asks for a system that is never ready.
        Remote("{}", firebaseSeconds, firebaseSeconds < 0 ? "never" : "success");
        firebase = &Object().AddComponent<FirebaseManager>();
        adapter = &Object().AddComponent<AdsRemoteTest::BannerTypeAdapter>();
        Make(AdsTest::UsingFormats({AdFormat::BANNER}));
        // The ads manager is started before the awaiter exists, so Firebase is the only system
        // whose delay varies between the tests.
        manager->StartInitialization();
        auto& awaiter = Object().AddComponent<MonetizationSystemAwaiter>(MonetizationSystemAwaiter::Settings{minWait, maxWait});
        // No frame runs between creating the awaiter, reading the clock and subscribing, so no
        // event can be missed. `start` is captured by value because the handlers outlive this
        // local.
        const float start = Engine::Time::realtimeSinceStartup();
        awaiter.OnAllSystemsInitialized.Subscribe([this, start] { raised.emplace_back("ready", Engine::Time::realtimeSinceStartup() - start); });
        awaiter.OnTimeOut.Subscribe([this, start] { raised.emplace_back("timeout", Engine::Time::realtimeSinceStartup() - start); });
        h.RunSeconds(seconds);
    }
};

TEST_F(Awaiter, BothSystemsReadyInsideTheWindowRaiseTheSuccessEventAtTheNextTest) {
    // The tests at 2 s and 3 s find Firebase still busy. It passes between tests, so the event
    // waits for the one at 4 s. Running on to 10 s shows that no time-out follows a success.
    Run(2, 5, 3.3, 10);  // Firebase passes at about 3.5 s
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, "ready");
    EXPECT_NEAR(raised[0].second, 4.0f, 0.1f) << "tests at 2, 3 and 4 s";
}

TEST_F(Awaiter, SystemsNeverReadyRaiseTheTimeOutAfterTheTestAtTheMaximum) {
    Run(2, 5, -1, 12);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, "timeout");
    // The time-out comes one wait later than the maximum: the test at 5 s is still allowed, and
    // the 1 s wait after it ends at 6 s.
    EXPECT_NEAR(raised[0].second, 6.0f, 0.1f) << "tests at 2, 3, 4 and 5 s, given up after the wait that follows";
}

TEST_F(Awaiter, AMinimumBeyondTheMaximumStillTestsOnce) {
    // Firebase has long passed, yet nothing is raised at the 5 s maximum. The minimum wait runs in
    // full and the one test at 7 s succeeds.
    Run(7, 5, 0.1, 12);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, "ready");
    EXPECT_NEAR(raised[0].second, 7.0f, 0.1f);
}

TEST_F(Awaiter, AMinimumBeyondTheMaximumWithoutSystemsTimesOutAfterItsOneTest) {
    // The one test at 7 s fails, and the usual 1 s wait after it puts the time-out at 8 s.
    Run(7, 5, -1, 12);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, "timeout");
    EXPECT_NEAR(raised[0].second, 8.0f, 0.1f);
}

// ---- the buttons ----

struct LeavingButtons : RemoteSettings {
    AdsTest::FakeAdapter* ads = nullptr;
    // A started manager with an app-open ad loaded.
    void StartWithAppOpenAd() {
        ads = &AddAdapter();
        Make(AdsTest::UsingFormats({AdFormat::APP_OPEN_AD}));
        Start();
        ASSERT_TRUE(manager->IsInitialized());
        // The flag is set before the event, as in Fill, so the adapter already reports the ad as
        // loaded when the manager hears of it.
        ads->loaded[Slot(AdFormat::APP_OPEN_AD)] = true;
        manager->AppOpenAdOnLoadedEvent(info);
        manager->OnApplicationPause(false);  // the notification sent at launch
    }
    // The user goes to another app and comes back; the app-open ads shown so far.
    int LeaveAndReturn() {
        // The manager's pause handler is called directly, so no time passes between leaving and
        // returning. The result is a running total since the start, not the number for this one
        // return.
        manager->OnApplicationPause(true);
        manager->OnApplicationPause(false);
        return ads->shows[Slot(AdFormat::APP_OPEN_AD)];
    }
    Engine::Button& Button() { return h.Create("Button").AddComponent<Engine::Button>(); }
};

TEST_F(LeavingButtons, ALinkOpensItsPageAndTheReturnShowsNoAppOpenAd) {
    StartWithAppOpenAd();
    Engine::Button& button = Button();
    // The component is given the button it sits on, and invoking onClick below stands for the
    // user's press.
    button.gameObject().AddComponent<LinkButton>(&button, "https://example.org/parents");
    button.onClick.Invoke();
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), "https://example.org/parents");
    EXPECT_EQ(LeaveAndReturn(), 0);
    EXPECT_TRUE(h.Log().Contains("App paused internally/intentionally. Show AppOpenAd cancelled"));
    // The mark left by the link is used up by one return. The total was 0 before, so 1 means that
    // this second return showed the ad.
    EXPECT_EQ(LeaveAndReturn(), 1) << "the next return is a normal one";
}

TEST_F(LeavingButtons, RateStartsTheReviewFlowAndTheReturnShowsNoAppOpenAd) {
    StartWithAppOpenAd();
    auto& rate = Object().AddComponent<RateNativo>();
    // The review component gets a frame to start before the button is pressed. RateButton receives
    // only its own button, so it has to reach the review component by itself.
    h.Step();
    Engine::Button& button = Button();
    button.gameObject().AddComponent<RateButton>(&button);
    button.onClick.Invoke();
    // The flow must be running as soon as the press returns, before the app is paused, because the
    // next check depends on that pause counting as intended.
    EXPECT_TRUE(rate.isFlowRunning());
    EXPECT_EQ(LeaveAndReturn(), 0);
    EXPECT_TRUE(h.Log().Contains("App paused internally/intentionally. Show AppOpenAd cancelled"));
}
