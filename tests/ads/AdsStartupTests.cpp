// The start-up of the ads manager under every condition a build and the consent service can set
// up: what it logs, which network serves each format, and whether it passes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "tests/ads/AdsFixture.h"

using namespace Quillfen;
using AdsTest::FakeAdapter;
using Engine::Consent::ConsentForm;
using N = AdsNetworkType;

namespace {

using Networks = std::array<AdsNetworkType, AD_FORMAT_COUNT>;

// One row of the table: the fields down to answerForm are the conditions, and the rest is what the
// run must show. Rows in Cases() fill the fields by position, so adding or moving a field here
// means editing every row.
struct StartupCase {
    const char* name;
    AdsManagerSettings settings;
    nlohmann::json consent;           // stand-in behaviour
    // Stored only when above 0, so a row with 0 runs with the preference key absent rather than
    // set to zero.
    int earlierAnrs = 0;              // stored ANR count
    ActionsWithANR action = ActionsWithANR::NONE;
    std::string country;              // the device's country
    // Registered in this order, each network with the formats its adapter supports. A network that
    // the settings name but this list lacks leaves its formats unserved.
    std::vector<std::pair<AdsNetworkType, std::set<AdFormat>>> adapters;
    bool answerForm = false;          // the user accepts the form
    std::vector<std::string> linesInOrder;
    std::vector<std::string> absent;
    // The expected network by format slot. In the AdapterWithoutAppOpen row the fifth slot is
    // NONE, because APP_OPEN_AD is the one format that the adapter there lacks.
    Networks networks;
    InitializationStatus status;
};

const std::set<AdFormat> ALL{AD_FORMATS.begin(), AD_FORMATS.end()};

// The change runs last, so it can override the defaults set here, as the
// AnrDetectionOffMeansNoEarlierAnr row does by turning m_detectANR off again. Without an argument
// the function is empty and must not be called, hence the test.
AdsManagerSettings Settings(std::function<void(AdsManagerSettings&)> change = nullptr) {
    AdsManagerSettings s = AdsTest::UsingAllFormats();
    s.m_detectANR = true;
    if (change) change(s);
    return s;
}

std::vector<StartupCase> Cases() {
    // One entry per format slot. If AD_FORMAT_COUNT grows, this still compiles and the new slot
    // silently takes the enumerator with value zero, so these three lists need to grow with it.
    const Networks allAdmob{N::ADMOB, N::ADMOB, N::ADMOB, N::ADMOB, N::ADMOB, N::ADMOB};
    const Networks allLevelPlay{N::LEVELPLAY, N::LEVELPLAY, N::LEVELPLAY, N::LEVELPLAY, N::LEVELPLAY, N::LEVELPLAY};
    const Networks none{N::NONE, N::NONE, N::NONE, N::NONE, N::NONE, N::NONE};
    const std::vector<std::pair<N, std::set<AdFormat>>> admobAndLevelPlay{{N::ADMOB, ALL}, {N::LEVELPLAY, ALL}};
    using S = InitializationStatus;
    // Rows that fail or stay pending on consent still expect allAdmob: the choice of networks does
    // not depend on the outcome of consent. "Device memory" marks that the ads system was really
    // started, so the rows that end before that point list it as absent. The two rows with no
    // served format end PENDING instead of FAIL, because no network is started that could report
    // ready.
    return {
        {"ConsentNotRequired", Settings(), {}, 0, ActionsWithANR::NONE, "", admobAndLevelPlay, false,
         {"Initialization mode: NONE", "Settings AdNetworks: ADMOB_LEVELPLAY", "Consent info updated",
          "PrivacyOptionsRequirementStatus: NotRequired", "[AdsManager] ConsentStatus = NotRequired", "Can request Ads",
          "Locale country code: ", "Country: UNKNOWN, Region: NON_RUSSIA", "Device memory: 4 GB", "[AdsManager.Initialize]: PASS"},
         {"User experienced ANRs before"}, allAdmob, S::PASS},
        {"ConsentRequiredAndAnswered", Settings(), {{"required", true}}, 0, ActionsWithANR::NONE, "DE", admobAndLevelPlay, true,
         {"Consent info updated", "[AdsManager] ConsentStatus = Required", "[Consent] consent form shown", "Can request Ads",
          "Country: DE, Region: NON_RUSSIA", "[AdsManager.Initialize]: PASS"},
         {}, allAdmob, S::PASS},
        {"X3MServesThreeFormats",
         Settings([](AdsManagerSettings& s) {
             // With both adapters supporting every format, X3M is expected to win the formats in
             // use, so ADMOB ends up serving nothing in this row.
             s.m_adNetworksChoosen = AdNetworksChoosen::ADMOB_X3M;
             // Flags by format slot. The last three are off, which is why the expected networks
             // end in three NONE entries although both adapters could serve them.
             s.m_adsToUse = {true, true, true, false, false, false};
         }),
         {}, 0, ActionsWithANR::NONE, "", {{N::ADMOB, ALL}, {N::X3M, ALL}}, false, {"Settings AdNetworks: ADMOB_X3M"}, {},
         Networks{N::X3M, N::X3M, N::X3M, N::NONE, N::NONE, N::NONE}, S::PASS},
        {"RussiaIsServedByLevelPlay", Settings(), {}, 0, ActionsWithANR::NONE, "RU", admobAndLevelPlay, false,
         {"Locale country code: RU", "Country: RU, Region: RUSSIA"}, {}, allLevelPlay, S::PASS},
        {"ForcedRegion", Settings([](AdsManagerSettings& s) { s.m_debugRegion = Region::RUSSIA; }), {}, 0, ActionsWithANR::NONE, "FR",
         admobAndLevelPlay, false, {"FORCED REGION: RUSSIA", "Country: FR, Region: RUSSIA"}, {}, allLevelPlay, S::PASS},
        {"EarlierAnrContinuesNormally", Settings(), {}, 1, ActionsWithANR::NONE, "RU", admobAndLevelPlay, false,
         {"User experienced ANRs before, but Ads will continue normally", "Locale country code: RU"}, {}, allLevelPlay, S::PASS},
        {"EarlierAnrMovesToLevelPlayWithoutReadingTheCountry", Settings(), {}, 2, ActionsWithANR::CHANGE_TO_LEVELPLAY, "RU",
         admobAndLevelPlay, false, {"User experienced ANRs before, Ads will be served by LevelPlay"}, {"Locale country code"},
         allLevelPlay, S::PASS},
        {"EarlierAnrSwitchesAdsOff", Settings(), {}, 1, ActionsWithANR::NOADS, "", admobAndLevelPlay, false,
         {"User experienced ANRs before, Ads will be disabled", "No ad format is in use: no ad network is started"},
         {"Locale country code", "[AdsManager.Initialize]: PASS"}, none, S::PENDING},
        {"AnrDetectionOffMeansNoEarlierAnr", Settings([](AdsManagerSettings& s) { s.m_detectANR = false; }), {}, 3,
         ActionsWithANR::NOADS, "", admobAndLevelPlay, false, {"Locale country code: "}, {"User experienced ANRs before"}, allAdmob,
         S::PASS},
        {"AdapterWithoutAppOpen", Settings(), {}, 0, ActionsWithANR::NONE, "",
         {{N::ADMOB, {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::NATIVE_AD}}},
         false, {"ADMOB does not support ad format: APP_OPEN_AD"}, {}, Networks{N::ADMOB, N::ADMOB, N::ADMOB, N::ADMOB, N::NONE, N::ADMOB},
         S::PASS},
        {"NetworkWithoutAnActiveAdapterIsDropped", Settings(), {}, 0, ActionsWithANR::NONE, "RU", {{N::ADMOB, ALL}}, false,
         {"No active LEVELPLAY adapter for ad format: BANNER", "No active LEVELPLAY adapter for ad format: NATIVE_AD",
          "No ad format is in use: no ad network is started"},
         {}, none, S::PENDING},
        {"PublishersMisconfigStartsAdsWithoutConsent", Settings(), {{"updateError", 3}}, 0, ActionsWithANR::NONE, "", admobAndLevelPlay,
         false, {"Error 3: Publishers misconfig. Initialize Ad System", "Device memory: 4 GB", "[AdsManager.Initialize]: PASS"},
         {"Consent info updated"}, allAdmob, S::PASS},
        {"OtherUpdateErrorsFail", Settings(), {{"updateError", 2}}, 0, ActionsWithANR::NONE, "", admobAndLevelPlay, false,
         {"Error 2: Unkown", "[AdsManager.Initialize]: FAIL"}, {"Device memory"}, allAdmob, S::FAIL},
        {"FormThatFailedToLoadWhileRequiredFails", Settings(), {{"required", true}, {"formError", 5}, {"formErrorMessage", "no form"}}, 0,
         ActionsWithANR::NONE, "", admobAndLevelPlay, false,
         {"Error loading consent form. Error code: 5. Error msg:no form", "[AdsManager] ConsentStatus = Required",
          "No consent form to show while consent is required", "[AdsManager.Initialize]: FAIL"},
         {"Device memory"}, allAdmob, S::FAIL},
        {"FormErrorWithoutNeedForConsentStillStarts", Settings(), {{"formError", 5}, {"formErrorMessage", "no form"}}, 0,
         ActionsWithANR::NONE, "", admobAndLevelPlay, false,
         {"Error loading consent form. Error code: 5. Error msg:no form", "Can request Ads", "[AdsManager.Initialize]: PASS"}, {},
         allAdmob, S::PASS},
        {"DismissalErrorFails", Settings(), {{"required", true}, {"dismissError", 7}, {"dismissErrorMessage", "gone"}}, 0,
         ActionsWithANR::NONE, "", admobAndLevelPlay, true, {"Error loading consent form. Error code: 7. Error msg:gone", "[AdsManager.Initialize]: FAIL"},
         {"Can request Ads"}, allAdmob, S::FAIL},
        {"AdsNotAllowedFails", Settings(), {{"adsAllowed", false}}, 0, ActionsWithANR::NONE, "", admobAndLevelPlay, false,
         {"Cannot request Ads", "[AdsManager.Initialize]: FAIL"}, {"Device memory"}, allAdmob, S::FAIL},
        {"ServiceThatNeverAnswersLeavesItPending", Settings(), {{"updateNever", true}}, 0, ActionsWithANR::NONE, "", admobAndLevelPlay,
         false, {"Initialization mode: NONE"}, {"Consent info updated", "Device memory"}, allAdmob, S::PENDING},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartupCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs a fixture that also has the parameter interface. AdsTestBase knows nothing of
// parameters, so the two are joined here.
struct StartupTable : AdsTest::AdsTestBase, ::testing::WithParamInterface<StartupCase> {};

}  // namespace

// Everything the start reads is put in place first: service behaviour, country, stored ANR count
// and adapters before Make, the configuration between Make and Start. A condition set after Start
// would come too late to influence the choice of networks.
TEST_P(StartupTable, LogsNetworksAndStatus) {
    const StartupCase& c = GetParam();
    Behaviour(c.consent);
    Engine::Application::Settings().countryCode = c.country;
    // Must come before any tracker exists, because a tracker reads the stored count when it is
    // created.
    if (c.earlierAnrs > 0) Engine::PlayerPrefs::SetInt(SystemControlQFN::PP_ANR_AMOUNT, c.earlierAnrs);
    std::vector<FakeAdapter*> adapters;
    // The adapters are kept by pointer so that their call counters can be checked after the run.
    for (const auto& [network, formats] : c.adapters) adapters.push_back(&AddAdapter(network, formats));
    Make(c.settings);
    AdsConfiguration config;
    config.ActionWithANR = c.action;
    manager->SetAdsConfiguration(config);
    Start();
    // Rows whose form cannot be shown leave this off, even with consent required: there would be
    // no form to answer.
    if (c.answerForm) AnswerForm();
    // An answer takes effect over later frames, so the log and the status are read only after
    // these have run.
    h.RunSeconds(0.2f);

    ExpectInOrder(c.linesInOrder);
    // Searched in the whole log, so an absent line fails the row wherever it was written.
    for (const auto& line : c.absent) EXPECT_FALSE(h.Log().Contains(line)) << line;
    EXPECT_EQ(Networks(), c.networks);
    EXPECT_EQ(manager->initializationStatus(), c.status);
    // Ids go to every registered adapter, the SDK starts only where a format is served.
    for (FakeAdapter* a : adapters) {
        // An exact count: ids handed out twice fail just like ids never handed out, and before
        // consent has completed there must be none.
        EXPECT_EQ(a->setIds, manager->IsConsentProcessCompleted() ? 1 : 0) << ToString(a->NetworkName());
        bool serves = false;
        // Asks the manager, not the table, whether this adapter serves at least one format. In the
        // RussiaIsServedByLevelPlay row that is true for LEVELPLAY and false for ADMOB, so ADMOB
        // gets its ids but no SDK start.
        for (AdFormat f : AD_FORMATS) serves |= manager->GetAdsNetworkType(f) == a->NetworkName();
        EXPECT_EQ(a->sdkStarts, serves && manager->IsConsentProcessCompleted() ? 1 : 0) << ToString(a->NetworkName());
    }
}

// The row's name becomes the end of the test's name, so names must be unique and hold only letters
// and digits, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(Ads, StartupTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StartupCase>& i) { return std::string(i.param.name); });

namespace {
struct StartupTest : AdsTest::AdsTestBase {};
}  // namespace

// The count and the PENDING status are checked before the form is answered, which proves that the
// announcement does not wait for the user.
TEST_F(StartupTest, PrivacyOptionsAreAnnouncedOnceTheFormHasLoadedBeforeTheAnswer) {
    Behaviour({{"required", true}, {"privacyOptionsRequired", true}});
    AddAdapter();
    Make(AdsTest::UsingAllFormats());
    int announced = 0;
    // Subscribed after Make, which creates the manager, and before Start, during which the
    // announcement comes. The check inside the callback sees the state at that very moment.
    manager->OnConsentFormModificationEnabled.Subscribe([&] {
        ++announced;
        EXPECT_TRUE(ConsentForm::Showing() == nullptr) << "announced before the form is shown";
    });
    Start();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(manager->IsUserUnderGDPR());
    EXPECT_TRUE(manager->IsConsentFormModificationEnabled());
    EXPECT_TRUE(h.Log().Contains("PrivacyOptionsRequirementStatus: Required"));
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    AnswerForm();
    EXPECT_TRUE(manager->IsInitialized());
}

// While held, the manager stays PENDING and does not fail. ShowConsentFormToInitialize then
// resumes the start where it stopped.
TEST_F(StartupTest, ManualConsentHoldsTheFormUntilTheGameAllowsIt) {
    Behaviour({{"required", true}});
    auto& adapter = AddAdapter();
    auto settings = AdsTest::UsingAllFormats();
    settings.m_manualConsentShow = true;
    Make(settings);
    Start(2);
    EXPECT_TRUE(ConsentForm::Showing() == nullptr);
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    manager->ShowConsentFormToInitialize();
    EXPECT_TRUE(h.Log().Contains("[AdsManager] Manual Consent Initialization"));
    ASSERT_TRUE(ConsentForm::Showing() != nullptr);
    manager->ShowConsentFormToInitialize();  // a second call does not show a second form
    // ConfirmChoices here leaves personalized ads off, yet initialization passes: a restricted
    // answer still allows ads.
    AnswerForm(ConsentForm::Choice::ConfirmChoices);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(adapter.sdkStarts, 1);
    EXPECT_FALSE(Engine::Consent::ConsentInformation::PersonalizedAds());
}

// Goes through the drawn button instead of the AnswerForm helper, so the path from pointer to
// button to consent answer is covered too.
TEST_F(StartupTest, AnsweringTheDrawnFormWithAPointerStartsTheAds) {
    Behaviour({{"required", true}});
    AddAdapter();
    Make(AdsTest::UsingAllFormats());
    Start();
    Engine::Button* accept = nullptr;
    // Disabled or hidden buttons of that name are skipped, since a pointer could not click them.
    for (auto* b : Engine::FindObjectsOfType<Engine::Button>())
        if (b->gameObject().name() == Engine::Consent::ACCEPT_BUTTON && b->isActiveAndEnabled()) accept = b;
    ASSERT_NE(accept, nullptr);
    Engine::Vector2 at = Engine::UI::PointerDriver::CenterOf(*dynamic_cast<Engine::RectTransform*>(&accept->transform()));
    Engine::UI::PointerDriver::Press(at);
    // Press and release need a frame between them, so that the press is seen before it ends.
    h.Step();
    Engine::UI::PointerDriver::Release(at);
    h.RunSeconds(0.2f);
    EXPECT_TRUE(manager->IsInitialized());
    // The answer must also remove the form's object, or it would stay over the game.
    EXPECT_EQ(Engine::World::Get().Find("ConsentForm"), nullptr);
    EXPECT_TRUE(Engine::Consent::ConsentInformation::PersonalizedAds());
}

TEST_F(StartupTest, ARetriedInitializationSubscribesAndStartsTheAdsSystemOnce) {
    // The first attempt fails (ads not allowed); the retry finds consent and starts once.
    Behaviour({{"adsAllowed", false}});
    auto& adapter = AddAdapter();
    // Starting the SDK no longer reports ready by itself. The test decides when with Ready(), so
    // starting and passing can be checked apart.
    adapter.readyAtOnce = false;
    Make(AdsTest::UsingAllFormats());
    Start();
    ASSERT_EQ(manager->initializationStatus(), InitializationStatus::FAIL);
    Behaviour({});
    Start();
    // One line over both attempts: the failed one stopped before the ads system, and the retry
    // started it.
    EXPECT_EQ(h.Log().Count("Device memory:"), 1);
    EXPECT_EQ(adapter.sdkStarts, 1);
    adapter.Ready();
    EXPECT_TRUE(manager->IsInitialized());

    // A start after consent completed neither starts the SDKs again nor leaves the manager pending.
    Start();
    EXPECT_EQ(adapter.sdkStarts, 1);
    EXPECT_EQ(adapter.setIds, 1);
    EXPECT_EQ(h.Log().Count("Device memory:"), 1);
    EXPECT_TRUE(manager->IsInitialized());
}

// StartInitialization is called directly, with no frame between the two calls, so the second
// arrives while the first still waits for the service. A second request would show up as a second
// form in the log.
TEST_F(StartupTest, StartsWhileTheServiceIsAnsweringWaitForThatAnswer) {
    Behaviour({{"required", true}});
    AddAdapter();
    Make(AdsTest::UsingAllFormats());
    manager->StartInitialization();
    manager->StartInitialization();
    h.RunSeconds(0.5f);
    EXPECT_EQ(h.Log().Count("[Consent] consent form shown"), 1);
    AnswerForm();
    EXPECT_TRUE(manager->IsInitialized());
}

// If the manager subscribed to readiness only after starting an SDK, a report made inside that
// start would be lost and the pass would never come.
TEST_F(StartupTest, SdkReadinessIsSubscribedBeforeAnySdkStarts) {
    // Both adapters report ready inside their start: the pass comes after the second, and the
    // per-format checks registered on readiness request on the first frames.
    auto& admob = AddAdapter(N::ADMOB);
    auto& x3m = AddAdapter(N::X3M);
    auto settings = AdsTest::UsingAllFormats();
    settings.m_adNetworksChoosen = AdNetworksChoosen::ADMOB_X3M;
    Make(settings);
    Start();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(admob.sdkStarts, 1);
    EXPECT_EQ(x3m.sdkStarts, 1);
    // The checks registered on readiness ask on the first frame, one create at a time: the
    // interstitial's goes out, the others wait in the queue in check order.
    EXPECT_EQ(x3m.creates, std::vector<AdFormat>{AdFormat::INTERSTITIAL});
    EXPECT_TRUE(admob.creates.empty());
    EXPECT_TRUE(h.Log().Contains("NORMAL_CPM"));
    // Reporting the load ends the running create. The next one in the queue, REWARDED, must go out
    // within this call, as no frame runs before the check.
    manager->InterstitialOnLoadedEvent({N::X3M, "unit-1", std::nullopt});
    EXPECT_EQ(x3m.creates, (std::vector<AdFormat>{AdFormat::INTERSTITIAL, AdFormat::REWARDED}));
    h.Step();
    EXPECT_EQ(h.Log().Count("REWARDED ad already requested and waiting for response"), 0) << "a queued format's check has left the list";
}

TEST_F(StartupTest, ConsentWaitEndsAtOnceWhenCompletedAndAfterTheTimeOutWhenNobodyAnswers) {
    struct Case { const char* name; nlohmann::json consent; float lowest, highest; };
    // The first case must return practically at once. The second leaves the form unanswered, so
    // the wait must last the full 10 s, with 0.6 s to spare for the step in which the time-out is
    // noticed.
    for (const Case& c : {Case{"completed", {}, 0.f, 0.01f}, Case{"never answered", {{"required", true}}, 10.f, 10.6f}}) {
        SCOPED_TRACE(c.name);
        Behaviour(c.consent);
        AddAdapter();
        Make(AdsTest::UsingAllFormats());
        Start();
        // Taken after Start, so the time spent on the start itself is not counted.
        const float started = Engine::Time::realtimeSinceStartup();
        auto wait = manager->StartSequence(manager->WaitConsentFormCompleteOrFail(AdsManager::WAIT_SECONDS_INTERVAL, AdsManager::MAX_WAIT_SECONDS));
        while (wait.IsRunning() && Engine::Time::realtimeSinceStartup() - started < 20) h.Step();
        const float took = Engine::Time::realtimeSinceStartup() - started;
        EXPECT_GE(took, c.lowest);
        EXPECT_LE(took, c.highest);
        Engine::World::Get().Destroy(*object);
        h.Step();
        object = nullptr;
        Engine::Sdk::ResetAll();
    }
}
