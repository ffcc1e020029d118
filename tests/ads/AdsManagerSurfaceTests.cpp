/*
 * Drives the manager through its public calls and checks what it answers, what it writes to the
 * log and what reaches the fake adapter. Most tests follow one order: add an adapter, make the
 * manager with the formats in use, then start it so that consent is answered and the adapter can
 * report ready. Calls made before that point are remembered or refused, which several tests rely
 * on. The tablet check at the end needs no manager, just a screen size and density.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "platform/device/DeviceEvents.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/Harness.h"

using namespace Quillfen;

namespace {
using AdsTest::FakeAdapter;
using AdsTest::UsingFormats;
using Slot = std::size_t;
// Indices into the fake adapter's per-format arrays; they have to equal the slots of the matching
// formats.
constexpr Slot BANNER = 0, INTERSTITIAL = 1, REWARDED = 2;

// Adds nothing to the base; it gives these tests a suite name and AppOpenFrequency something to
// extend.
struct AdsFixture : AdsTest::AdsTestBase {};
}  // namespace

TEST_F(AdsFixture, NeverStartsItselfAndWithoutAdaptersStaysPendingRefusingEveryShow) {
    Make(UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD}));
    h.RunSeconds(1);
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::NONE);
    // Before the start, the wish for a banner is accepted and logged, as it is not yet known that
    // no adapter can serve it. The same call after the start is cancelled, because the format has
    // been dropped by then.
    manager->ShowBanner(false);
    EXPECT_TRUE(h.Log().Contains("Banner ENABLED"));
    h.RunSeconds(31);
    manager->ShowInterstitialAd();  // not initialized: refused without a line
    EXPECT_FALSE(h.Log().Contains("Interstitial not loaded"));

    Start();
    EXPECT_TRUE(AdsManager::Instance == manager);
    // Nothing can serve the formats, so none stays in use and no SDK starts.
    EXPECT_TRUE(h.Log().Contains("No active ADMOB adapter for ad format: BANNER"));
    EXPECT_TRUE(h.Log().Contains("No ad format is in use: no ad network is started"));
    // The start was asked for, but with no network to report ready the status stays here instead
    // of moving on to initialized.
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    EXPECT_FALSE(manager->IsInterstitialAdLoaded());
    EXPECT_FALSE(manager->IsRewardedAdLoaded());
    manager->ShowBanner(false);
    EXPECT_TRUE(h.Log().Contains("Not using banners. Show banner cancelled"));
    EXPECT_FALSE(manager->IsBannerShowing());
    EXPECT_FALSE(manager->WillInterstitialBeShown());
}

namespace {
// The expected counts are running totals. With 3, the third notification is the first to try,
// giving 0, 0, 1, 1; with 1 every notification tries; 0 switches the attempts off.
struct FrequencyCase {
    int frequency;
    std::vector<int> attemptsAfterEach;  // after pause, resume, pause, resume
};
struct AppOpenFrequency : AdsFixture, ::testing::WithParamInterface<FrequencyCase> {};
}  // namespace

TEST_P(AppOpenFrequency, LaunchNotificationIsDroppedThenEveryNthNotificationTries) {
    AddAdapter();
    auto settings = UsingFormats({AdFormat::APP_OPEN_AD});
    settings.m_appOpenAdFrequency = GetParam().frequency;
    // Make is bypassed because it steps a frame, and the launch notifications have to arrive
    // before the first one.
    manager = &Object().AddComponent<AdsManager>(settings);
    Engine::Application::SendLaunchNotifications();  // as the app sends it, before the first frame
    h.Step();
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    std::string error;
    std::vector<Engine::DeviceEvent> events;
    // Each entry is a time in seconds and an event name, so one notification falls due in each
    // second from 1 to 4.
    for (const char* e : {"1:pause", "2:resume", "3:pause", "4:resume"}) events.push_back(*Engine::ParseDeviceEvent(e, error));
    Engine::DeviceEventScript script(events);
    // No app open ad is loaded, so each attempt is refused with this line and counting the line
    // counts the attempts.
    const char* attempt = "AppOpenAd ad not loaded. Show AppOpenAd cancelled";
    std::vector<int> attemptsAfterEach;
    // Start has already run half a second, so each block of 60 frames crosses one whole second and
    // takes in exactly one event, well away from the block's edges.
    for (int second = 0; second < 4; ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            h.Step();
            script.RunDue(Engine::Time::timeAsDouble());
        }
        attemptsAfterEach.push_back(h.Log().Count(attempt));
    }
    EXPECT_EQ(attemptsAfterEach, GetParam().attemptsAfterEach);
}

// With 2, minimising and coming back makes an attempt on each return.
INSTANTIATE_TEST_SUITE_P(Ads, AppOpenFrequency,
                         ::testing::Values(FrequencyCase{2, {0, 1, 1, 2}}, FrequencyCase{1, {1, 2, 3, 4}}, FrequencyCase{3, {0, 0, 1, 1}},
                                           FrequencyCase{0, {0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<FrequencyCase>& i) { return "Every" + std::to_string(i.param.frequency); });

// The adapter and the interstitial format let initialization finish, so the cancel lines come from
// banners being unused and not from a manager that is not ready.
TEST_F(AdsFixture, UnusedBannersWriteTheirCancelLinesAndChangeNothing) {
    AddAdapter();
    Make(UsingFormats({AdFormat::INTERSTITIAL}));
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    manager->ShowBanner(false);
    manager->HideBanner();
    EXPECT_TRUE(h.Log().Contains("Not using banners. Show banner cancelled"));
    EXPECT_TRUE(h.Log().Contains("Not using banners. Hide banner cancelled"));
    EXPECT_FALSE(manager->ShouldShowBanner());
    EXPECT_FLOAT_EQ(manager->GetBannerHeight(), 0.f);
}

TEST_F(AdsFixture, WantedBannerIsShownAfterInitializationWithoutASecondCall) {
    FakeAdapter& adapter = AddAdapter();
    // Holds back the SDK's ready signal until Ready is called, which makes the pending state
    // visible between the two.
    adapter.readyAtOnce = false;
    adapter.loaded[BANNER] = true;
    Make(UsingFormats({AdFormat::BANNER}));
    // The wish is stored here, before the start; nothing reaches the adapter until the SDK is
    // ready.
    manager->ShowBanner(false);
    EXPECT_EQ(adapter.shows[BANNER], 0);
    Start();
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    // The ids are handed over while the SDK is still pending, so they are set before any ad is
    // asked for.
    EXPECT_EQ(adapter.setIds, 1);
    adapter.Ready();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(adapter.shows[BANNER], 1);
    EXPECT_TRUE(manager->IsBannerShowing());
    EXPECT_EQ(manager->currentBanner(), BannerType::NORMAL);
    // Destroying also withdraws the wish, so the banner type goes back to NONE.
    manager->DestroyBanner();
    EXPECT_TRUE(h.Log().Contains("Banner DISABLED"));
    EXPECT_FALSE(manager->IsBannerShowing());
    EXPECT_EQ(manager->currentBanner(), BannerType::NONE);
}

TEST_F(AdsFixture, InterstitialWaitsForTheFullScreenPauseThenShows) {
    FakeAdapter& adapter = AddAdapter();
    adapter.loaded[INTERSTITIAL] = true;
    Make(UsingFormats({AdFormat::INTERSTITIAL, AdFormat::REWARDED}));
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->WillInterstitialBeShown());  // the pause counts from minus its length
    AdsConfiguration config;
    // A pause far longer than the test has run, so the time since the last full-screen ad cannot
    // reach it.
    config.TimeBetweenFullScreenAds = 1e6f;
    manager->SetAdsConfiguration(config);
    EXPECT_FALSE(manager->WillInterstitialBeShown());
    manager->ShowInterstitialAd();
    EXPECT_TRUE(h.Log().Contains("Max interstitial interval has not been reached. Show interstitial cancelled"));
    // Any elapsed time exceeds a negative pause, so the wait is over without running the clock.
    config.TimeBetweenFullScreenAds = -100;
    manager->SetAdsConfiguration(config);
    EXPECT_TRUE(manager->WillInterstitialBeShown());
    manager->ShowInterstitialAd();
    EXPECT_EQ(adapter.shows[INTERSTITIAL], 1);
    EXPECT_TRUE(h.Log().Contains("Interstitial is loaded -> Showing interstitial..."));
    // The count stays at 1 although the pause would allow another, so it is the ad on screen that
    // blocks the second call.
    manager->ShowInterstitialAd();  // already showing
    EXPECT_EQ(adapter.shows[INTERSTITIAL], 1);

    manager->RemoveAds();
    EXPECT_FALSE(manager->WillInterstitialBeShown());
    EXPECT_FALSE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
    adapter.loaded[REWARDED] = true;
    manager->ShowRewarded([] {});
    EXPECT_EQ(adapter.shows[REWARDED], 1);  // rewarded ads survive RemoveAds
    manager->RemoveAds();
    EXPECT_TRUE(h.Log().Contains("[AdsManager.RemoveAds] Ads already removed."));
    // The second RemoveAds changed nothing, so a single restore is enough to bring the format
    // back.
    manager->RestoreAds();
    EXPECT_TRUE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
}

TEST_F(AdsFixture, LogReachesEngineAndSubscribersWithItsContext) {
    Make(UsingFormats({}));
    // Subscribed after Make, so the manager's own opening lines are not collected and the count of
    // two is exact.
    std::vector<std::pair<std::string, AdFormat>> seen;
    manager->OnLogSent.Subscribe([&](const std::string& text, AdFormat context) { seen.emplace_back(text, context); });
    manager->Log("hello ads", AdFormat::REWARDED);
    // The false keeps the line out of the engine's log, but subscribers still receive it.
    manager->Log("quiet", AdFormat::NONE, false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("hello ads"), AdFormat::REWARDED));
    EXPECT_TRUE(h.Log().Contains("hello ads"));
    EXPECT_FALSE(h.Log().Contains("quiet"));
    EXPECT_EQ(manager->GetOfflineUnclaimedRewardCount(), -1);
    manager->ClaimOfflineRewards();
    EXPECT_TRUE(h.Log().Contains("[AdsManager.ClaimOfflineRewards] ADS_PLAYGAP not defined."));
}

// The diagonal in inches is the square root of w² + h², divided by the density. For 390 x 520 that
// is 650 pixels: 6.5 inches at 100 dpi, which is not enough, and about 6.57 at 99, which is. The
// ratio is the longer side over the shorter, so turning the device changes nothing, and a density
// of 0 answers false instead of dividing by it.
TEST(AdsManagerDevice, TabletNeedsADiagonalOver6Point5InchesAndARatioUnder2) {
    Testing::Harness h;
    struct Case { int w, hgt; float dpi; bool tablet; };
    const Case cases[] = {
        {1600, 2560, 320, true},   // 9.4", 1.6
        {2560, 1600, 320, true},   // the same held sideways
        {1080, 2400, 400, false},  // a tall phone: 6.6" but 2.22
        {720, 1280, 320, false},   // 4.6"
        {390, 520, 100, false},    // exactly 6.5": not more
        {390, 520, 99, true},      // 6.57"
        {1000, 2000, 100, false},  // exactly 2.0: not less
        {1000, 1990, 100, true},
        {1600, 2560, 0, false},    // no density known
    };
    for (Case c : cases) {
        Engine::Screen::SetSize(c.w, c.hgt);
        Engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(AdsManager::IsTablet(), c.tablet) << c.w << "x" << c.hgt << " at " << c.dpi << " dpi";
    }
}
