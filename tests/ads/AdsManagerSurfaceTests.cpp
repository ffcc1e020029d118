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
constexpr Slot BANNER = 0, INTERSTITIAL = 1, REWARDED = 2;

struct AdsFixture : AdsTest::AdsTestBase {};
}  // namespace

TEST_F(AdsFixture, NeverStartsItselfAndWithoutAdaptersStaysPendingRefusingEveryShow) {
    Make(UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD}));
    h.RunSeconds(1);
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::NONE);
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
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    EXPECT_FALSE(manager->IsInterstitialAdLoaded());
    EXPECT_FALSE(manager->IsRewardedAdLoaded());
    manager->ShowBanner(false);
    EXPECT_TRUE(h.Log().Contains("Not using banners. Show banner cancelled"));
    EXPECT_FALSE(manager->IsBannerShowing());
    EXPECT_FALSE(manager->WillInterstitialBeShown());
}

TEST_F(AdsFixture, LaunchNotificationIsTheDroppedOneSoEveryReturnTriesAnAppOpenAd) {
    AddAdapter();
    manager = &Object().AddComponent<AdsManager>(UsingFormats({AdFormat::APP_OPEN_AD}));
    Engine::Application::SendLaunchNotifications();  // as the app sends it, before the first frame
    h.Step();
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    std::string error;
    std::vector<Engine::DeviceEvent> events;
    for (const char* e : {"1:pause", "2:resume", "3:pause", "4:resume"}) events.push_back(*Engine::ParseDeviceEvent(e, error));
    Engine::DeviceEventScript script(events);
    const char* attempt = "AppOpenAd ad not loaded. Show AppOpenAd cancelled";
    std::vector<int> attemptsAfterEach;
    for (int second = 0; second < 4; ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            h.Step();
            script.RunDue(Engine::Time::timeAsDouble());
        }
        attemptsAfterEach.push_back(h.Log().Count(attempt));
    }
    // Minimise, come back, minimise, come back: an attempt on each return.
    EXPECT_EQ(attemptsAfterEach, (std::vector<int>{0, 1, 1, 2}));
}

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
    adapter.readyAtOnce = false;
    adapter.loaded[BANNER] = true;
    Make(UsingFormats({AdFormat::BANNER}));
    manager->ShowBanner(false);
    EXPECT_EQ(adapter.shows[BANNER], 0);
    Start();
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    EXPECT_EQ(adapter.setIds, 1);
    adapter.Ready();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(adapter.shows[BANNER], 1);
    EXPECT_TRUE(manager->IsBannerShowing());
    EXPECT_EQ(manager->currentBanner(), BannerType::NORMAL);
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
    config.TimeBetweenFullScreenAds = 1e6f;
    manager->SetAdsConfiguration(config);
    EXPECT_FALSE(manager->WillInterstitialBeShown());
    manager->ShowInterstitialAd();
    EXPECT_TRUE(h.Log().Contains("Max interstitial interval has not been reached. Show interstitial cancelled"));
    config.TimeBetweenFullScreenAds = -100;
    manager->SetAdsConfiguration(config);
    EXPECT_TRUE(manager->WillInterstitialBeShown());
    manager->ShowInterstitialAd();
    EXPECT_EQ(adapter.shows[INTERSTITIAL], 1);
    EXPECT_TRUE(h.Log().Contains("Interstitial is loaded -> Showing interstitial..."));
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
    manager->RestoreAds();
    EXPECT_TRUE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
}

TEST_F(AdsFixture, LogReachesEngineAndSubscribersWithItsContext) {
    Make(UsingFormats({}));
    std::vector<std::pair<std::string, AdFormat>> seen;
    manager->OnLogSent.Subscribe([&](const std::string& text, AdFormat context) { seen.emplace_back(text, context); });
    manager->Log("hello ads", AdFormat::REWARDED);
    manager->Log("quiet", AdFormat::NONE, false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("hello ads"), AdFormat::REWARDED));
    EXPECT_TRUE(h.Log().Contains("hello ads"));
    EXPECT_FALSE(h.Log().Contains("quiet"));
    EXPECT_EQ(manager->GetOfflineUnclaimedRewardCount(), -1);
    manager->ClaimOfflineRewards();
    EXPECT_TRUE(h.Log().Contains("[AdsManager.ClaimOfflineRewards] ADS_PLAYGAP not defined."));
}

TEST(AdsManagerDevice, TabletNeedsALargeDiagonalAndAModestRatio) {
    Testing::Harness h;
    struct Case { int w, hgt; float dpi; bool tablet; };
    for (Case c : {Case{1600, 2560, 320, true}, Case{1080, 2400, 400, false}, Case{720, 1280, 320, false}}) {
        Engine::Screen::SetSize(c.w, c.hgt);
        Engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(AdsManager::IsTablet(), c.tablet) << c.w << "x" << c.hgt;
    }
}
