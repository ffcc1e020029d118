#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "platform/device/DeviceEvents.h"
#include "tests/support/Harness.h"

using namespace Quillfen;

namespace {
// An adapter whose ads are "loaded" on demand, recording what the manager asks of it.
class FakeAdapter : public AdsNetwork {
public:
    AdsNetworkType NetworkName() const override { return AdsNetworkType::ADMOB; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override { ++setIds; }
    void SetTestIds() override { ++setTestIds; }
    void InitializeSDK() override { if (readyAtOnce) OnSDKInitializedEvent(); }
    void Ready() { OnSDKInitializedEvent(); }
    bool HasBannerAd() const override { return true; }
    bool IsBannerAdLoaded() const override { return bannerLoaded; }
    void SystemShowBanner() override { ++bannerShows; }
    void SystemCreateBanner() override { ++bannerRequests; }
    void SystemDestroyBanner() override { bannerLoaded = false; }
    bool HasInterstitialAd() const override { return true; }
    bool IsInterstitialAdLoaded() const override { return interstitialLoaded; }
    void SystemShowInterstitial() override { ++interstitialShows; }
    void SystemCreateInterstitial() override {}
    bool HasRewardedAd() const override { return true; }
    bool IsRewardedAdLoaded() const override { return rewardedLoaded; }
    void SystemShowRewarded() override { ++rewardedShows; }
    bool readyAtOnce = true, bannerLoaded = false, interstitialLoaded = false, rewardedLoaded = false;
    int setIds = 0, setTestIds = 0, bannerShows = 0, bannerRequests = 0, interstitialShows = 0, rewardedShows = 0;

protected:
    void DestroyAllAdFormats() override {}
};

AdsManagerSettings UsingFormats(std::initializer_list<AdFormat> formats) {
    AdsManagerSettings s;
    for (AdFormat f : formats) s.m_adsToUse[static_cast<size_t>(FormatIndex(f))] = true;
    return s;
}

struct AdsFixture : ::testing::Test {
    Testing::Harness h;
    Engine::GameObject& object = h.Create("Managers");
    AdsManager* manager = nullptr;
    FakeAdapter* adapter = nullptr;
    void Make(AdsManagerSettings settings, bool withAdapter) {
        if (withAdapter) adapter = &object.AddComponent<FakeAdapter>();
        manager = &object.AddComponent<AdsManager>();
        manager->Configure(settings);
        h.Step();
    }
};
}  // namespace

TEST_F(AdsFixture, NeverStartsItselfAndPassesWithoutNetworksRefusingEveryShow) {
    Make(UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD}), false);
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::NONE);
    manager->ShowBanner(false);
    EXPECT_TRUE(h.Log().Contains("Banner ENABLED"));
    h.RunSeconds(31);
    manager->ShowInterstitialAd();  // not initialized: refused without a line
    EXPECT_FALSE(h.Log().Contains("Interstitial not loaded"));

    manager->StartInitialization();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(AdsManager::Instance == manager);
    EXPECT_FALSE(manager->IsInterstitialAdLoaded());
    EXPECT_FALSE(manager->IsRewardedAdLoaded());
    EXPECT_FALSE(manager->IsBannerShowing());
    EXPECT_FALSE(manager->WillInterstitialBeShown());
    h.RunSeconds(31);  // past the pause between full-screen ads, counted from the start
    manager->ShowInterstitialAd();
    manager->ShowRewarded();
    manager->ShowRewardedInterstitial();
    for (bool paused : {true, false, true}) Engine::World::Get().SendApplicationPause(paused);
    for (const char* line : {"Interstitial not loaded. Show interstitial cancelled", "Rewarded ad not loaded. Show rewarded ad cancelled",
                             "Rewarded Interstitial ad not loaded. Show rewarded interstitial ad cancelled",
                             "AppOpenAd ad not loaded. Show AppOpenAd cancelled"})
        EXPECT_TRUE(h.Log().Contains(line)) << line;
}

TEST_F(AdsFixture, LaunchNotificationIsTheDroppedOneSoEveryReturnTriesAnAppOpenAd) {
    manager = &object.AddComponent<AdsManager>();
    manager->Configure(UsingFormats({AdFormat::APP_OPEN_AD}));
    Engine::Application::SendLaunchNotifications();  // as the app sends it, before the first frame
    h.Step();
    manager->StartInitialization();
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
    Make(UsingFormats({AdFormat::INTERSTITIAL}), false);
    manager->StartInitialization();
    manager->ShowBanner(false);
    manager->HideBanner();
    EXPECT_TRUE(h.Log().Contains("Not using banners. Show banner cancelled"));
    EXPECT_TRUE(h.Log().Contains("Not using banners. Hide banner cancelled"));
    EXPECT_FALSE(manager->ShouldShowBanner());
    EXPECT_FLOAT_EQ(manager->GetBannerHeight(), 0.f);
}

TEST_F(AdsFixture, WantedBannerIsShownAfterInitializationWithoutASecondCall) {
    Make(UsingFormats({AdFormat::BANNER}), true);
    adapter->readyAtOnce = false;
    adapter->bannerLoaded = true;
    manager->ShowBanner(false);
    EXPECT_EQ(adapter->bannerShows, 0);
    manager->StartInitialization();
    EXPECT_EQ(manager->initializationStatus(), InitializationStatus::PENDING);
    EXPECT_EQ(adapter->setIds, 1);
    adapter->Ready();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(adapter->bannerShows, 1);
    EXPECT_TRUE(manager->IsBannerShowing());
    EXPECT_EQ(manager->currentBanner(), BannerType::NORMAL);
    manager->DestroyBanner();
    EXPECT_TRUE(h.Log().Contains("Banner DISABLED"));
    EXPECT_FALSE(manager->IsBannerShowing());
    EXPECT_EQ(manager->currentBanner(), BannerType::NONE);
}

TEST_F(AdsFixture, InterstitialWaitsForTheFullScreenPauseThenShows) {
    Make(UsingFormats({AdFormat::INTERSTITIAL, AdFormat::REWARDED}), true);
    adapter->interstitialLoaded = true;
    manager->StartInitialization();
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
    EXPECT_EQ(adapter->interstitialShows, 1);
    EXPECT_TRUE(h.Log().Contains("Interstitial is loaded -> Showing interstitial..."));
    manager->ShowInterstitialAd();  // already showing
    EXPECT_EQ(adapter->interstitialShows, 1);

    manager->RemoveAds();
    EXPECT_FALSE(manager->WillInterstitialBeShown());
    EXPECT_FALSE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
    adapter->rewardedLoaded = true;
    bool rewarded = false;
    manager->ShowRewarded([&] { rewarded = true; });
    EXPECT_EQ(adapter->rewardedShows, 1);  // rewarded ads survive RemoveAds
    manager->RemoveAds();
    EXPECT_TRUE(h.Log().Contains("[AdsManager.RemoveAds] Ads already removed."));
    manager->RestoreAds();
    EXPECT_TRUE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
}

TEST_F(AdsFixture, LogReachesEngineAndSubscribersWithItsContext) {
    Make(UsingFormats({}), false);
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
