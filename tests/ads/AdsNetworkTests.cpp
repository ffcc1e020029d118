/*
 * Tests what the adapter base class and the configuration do on their own, without an ads manager.
 * A minimal adapter overrides little, so calls it does not answer fall through to the base class,
 * which refuses them with a logged line. The rest covers the text of a callback's details, the
 * once-only ready signal, banner height, the ends of the revenue phases and reading the
 * configuration from JSON.
 */
#include <gtest/gtest.h>

#include "ads/AdCallbackInfo.h"
#include "ads/AdsConfiguration.h"
#include "ads/AdsNetwork.h"
#include "platform/json/JsonReader.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "tests/support/Harness.h"

using namespace Quillfen;

namespace {
// Implements one ad query, for rewarded ads, and leaves the other formats to the base class. The
// public fields let a test change its answer and count the clean-ups.
class BareAdapter : public AdsNetwork {
public:
    AdsNetworkType NetworkName() const override { return AdsNetworkType::LEVELPLAY; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override {}
    void SetTestIds() override {}
    void InitializeSDK() override { OnSDKInitializedEvent(); }
    bool HasRewardedAd() const override { return rewarded; }
    int GetDP() const override { return 50; }
    // Raises the ready signal directly, so a test can send it more than once.
    void Ready() { OnSDKInitializedEvent(); }
    bool rewarded = true;
    int destroyed = 0;

protected:
    void DestroyAllAdFormats() override { ++destroyed; }
};
}  // namespace

// Each part starts with a tab and a line break. A missing unit id is printed as null, but a
// missing error leaves its part out altogether.
TEST(AdCallbackInfo, DisplayListsNetworkUnitAndErrorInOrder) {
    AdCallbackInfo failure{AdsNetworkType::LEVELPLAY, "abc", "no fill"};
    EXPECT_EQ(failure.Display(), "\t\nLEVELPLAY\t\nAd Unit ID: abc\t\nError: no fill");
    AdCallbackInfo bare{AdsNetworkType::ADMOB, std::nullopt, std::nullopt};
    EXPECT_EQ(bare.Display(), "\t\nADMOB\t\nAd Unit ID: null");
}

TEST(AdsNetwork, DefaultsRefuseWithTheAdapterNameAndTheTableUsesDerivedAnswers) {
    Testing::Harness h;
    auto& adapter = h.Create("Ads").AddComponent<BareAdapter>();
    adapter.SystemCreateBanner();
    adapter.SystemShowRewardedInterstitial();
    adapter.SystemDestroyAppOpenAd();
    adapter.SystemHideBanner();
    for (const char* line : {"LEVELPLAY does not implement CreateBanner", "LEVELPLAY does not implement ShowRewardedInterstitial",
                             "LEVELPLAY does not implement DestroyAppOpenAd", "LEVELPLAY does not implement HideBanner"})
        EXPECT_TRUE(h.Log().Contains(line)) << line;
    EXPECT_FALSE(adapter.IsNativeAdLoaded());
    EXPECT_EQ(adapter.RetrieveNativeAdResources(), nullptr);
    EXPECT_TRUE(h.Log().Contains("LEVELPLAY does not implement RetrieveNativeAdResources"));
    // HasAd reaches the derived HasRewardedAd, so flipping the field changes its answer at once;
    // formats the adapter does not answer, and NONE, give false.
    EXPECT_TRUE(adapter.HasAd(AdFormat::REWARDED));
    adapter.rewarded = false;
    EXPECT_FALSE(adapter.HasAd(AdFormat::REWARDED));
    EXPECT_FALSE(adapter.HasAd(AdFormat::BANNER));
    EXPECT_FALSE(adapter.HasAd(AdFormat::NONE));
}

TEST(AdsNetwork, SdkReadyEventFiresOnceAndShutDownNeedsTheSdk) {
    Testing::Harness h;
    auto& adapter = h.Create("Ads").AddComponent<BareAdapter>();
    int calls = 0;
    adapter.OnSDKInitialized.Subscribe([&] { ++calls; });
    // Before the SDK is ready there is nothing to tear down, so the clean-up must not run; after
    // Ready the same call does run it.
    adapter.ShutDown();
    EXPECT_EQ(adapter.destroyed, 0);
    adapter.Ready();
    adapter.Ready();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(adapter.IsSDKInitialized());
    adapter.ShutDown();
    EXPECT_EQ(adapter.destroyed, 1);
}

TEST(AdsNetwork, BannerHeightIsAFractionOfTheScreen) {
    Testing::Harness h;
    Engine::Screen::SetDpi(320);
    Engine::Screen::SetSize(900, 1600);
    auto& adapter = h.Create("Ads").AddComponent<BareAdapter>();
    // The adapter's 50 dp are 50 * 320 / 160 = 100 pixels at this density, and 100 / 1600 = 0.0625
    // of the screen's height.
    EXPECT_FLOAT_EQ(adapter.GetBannerHeight(), 0.0625f);
}

TEST(AdsConfiguration, PhaseEndsLowEndChoiceAndCleaning) {
    Testing::Harness h;
    AdsConfiguration c;
    c.TimeNoAds = 60;
    c.TimeHighCPM = 120;
    c.TimeMediumCPM = 300;
    c.LowEndTimeNoAds = 5;
    // A phase's time is its end measured from the first play, not its own length: 60, then 60 +
    // 120 = 180, then 180 + 300 = 480. NORMAL_CPM has no end and gives 0. The last argument picks
    // the low-end lengths instead.
    EXPECT_EQ(c.GetPhaseTime(AdPhase::NO_ADS, false), 60);
    EXPECT_EQ(c.GetPhaseTime(AdPhase::HIGH_CPM, false), 180);
    EXPECT_EQ(c.GetPhaseTime(AdPhase::MEDIUM_CPM, false), 480);
    EXPECT_EQ(c.GetPhaseTime(AdPhase::NORMAL_CPM, false), 0);
    EXPECT_EQ(c.GetPhaseTime(AdPhase::NO_ADS, true), 5);
    // The limit is 2 GB by default: 1536 MB is below it, while exactly 2048 MB no longer counts as
    // low.
    Engine::Application::Settings().systemMemorySizeMB = 1536;
    EXPECT_TRUE(c.IsLowMemoryDevice());
    Engine::Application::Settings().systemMemorySizeMB = 2048;
    EXPECT_FALSE(c.IsLowMemoryDevice());
    c.TimeHighCPM = -5;
    c.TimeBetweenFullScreenAds = -1;
    // Phase lengths are raised to 0, but the pause between full-screen ads keeps its negative
    // value.
    c.RemoveNegatives();
    EXPECT_EQ(c.TimeHighCPM, 0);
    EXPECT_FLOAT_EQ(c.TimeBetweenFullScreenAds, -1);
}

TEST(AdsConfiguration, ReadByFieldNameKeepingWhatDoesNotFit) {
    Testing::Harness h;
    // The text value does not fit the numeric field, so the default of 2 stays and one line is
    // logged, while the keys around it are still read.
    auto doc = Engine::Json::Document::Parse(R"({"TimeNoAds": 60, "ActionWithANR": 1, "RAM_Limit_GB": "lots", "NativeAdOrder": 2})",
                                             "[test] configuration");
    AdsConfiguration c;
    Engine::Json::Read(doc, c);
    EXPECT_EQ(c.TimeNoAds, 60);
    EXPECT_EQ(c.ActionWithANR, ActionsWithANR::CHANGE_TO_LEVELPLAY);
    EXPECT_EQ(c.RAM_Limit_GB, 2);
    EXPECT_EQ(c.NativeAdOrder, 2);
    EXPECT_EQ(h.Log().Count("key 'RAM_Limit_GB' has the wrong type"), 1);
}
