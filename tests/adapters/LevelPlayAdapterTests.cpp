// The LevelPlay adapter with the real ads manager over the LevelPlay stand-in: the metadata
// before start, the region rule that routes the formats to it, one subscription per create,
// banners, clicks, banner height and revenue.
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/sdk/levelplay/LevelPlay.h"
#include "tests/adapters/AdaptersFixture.h"

using namespace AdaptersTest;
using Quillfen::AdsNetworkType;
namespace LP = Engine::LevelPlay;

namespace {

Quillfen::AdsManagerSettings InRussia(std::initializer_list<AdFormat> formats) {
    auto s = AdsTest::UsingFormats(formats);
    s.m_debugRegion = Quillfen::Region::RUSSIA;
    return s;
}

class LevelPlayAudience : public AdaptersTestBase, public ::testing::WithParamInterface<bool> {};

}  // namespace

// In Russia every used format goes to LevelPlay; "is_child_directed" is in the metadata before
// the SDK starts and with every request; the formats LevelPlay lacks are dropped.
TEST_P(LevelPlayAudience, ChildDirectedMetadataIsSetBeforeTheStart) {
    const bool childDirected = GetParam();
    AddAdmob();
    AddLevelPlay();
    auto settings = InRussia({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD});
    settings.m_tagForChildDirectedTreatment = childDirected;
    Make(settings);
    Start();
    manager->ShowBanner(false);
    h.RunSeconds(3);
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetAdsNetworkType(AdFormat::INTERSTITIAL), AdsNetworkType::LEVELPLAY);
    EXPECT_EQ(manager->GetAdsNetworkType(AdFormat::APP_OPEN_AD), AdsNetworkType::NONE);
    EXPECT_TRUE(h.Log().Contains("LEVELPLAY does not support ad format: APP_OPEN_AD"));
    EXPECT_TRUE(h.Log().Contains("LEVELPLAY does not support ad format: REWARDED_INTERSTITIAL"));
    EXPECT_FALSE(h.Log().Contains("set after Init"));
    ExpectInOrder({"[LEVELPLAY] Initializing... [AppKey: ****-key]", "[LEVELPLAY] Initialization SUCCESS. Plugin version: "});

    std::set<std::string> formats;
    for (const auto& r : Requests()) {
        formats.insert(r["format"]);
        EXPECT_EQ(r["sdk"], "levelPlay");
        EXPECT_EQ(r["metadata"]["is_child_directed"], childDirected ? "true" : "false");
    }
    EXPECT_EQ(formats, (std::set<std::string>{"banner", "interstitial", "rewarded"}));
}

INSTANTIATE_TEST_SUITE_P(ChildDirected, LevelPlayAudience, ::testing::Bool());

// However often a format is asked for, each handler is subscribed once: one ready event gives
// one loaded answer.
TEST_F(AdaptersTestBase, TwoCreatesGiveOneAnswer) {
    auto& lp = AddLevelPlay();
    Make(InRussia({AdFormat::REWARDED}));
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    lp.SystemCreateInterstitial();
    lp.SystemCreateInterstitial();
    h.RunSeconds(1);
    EXPECT_EQ(h.Log().Count("[Interstitial.OnLoadedEvent]"), 1);
}

// A destroyed banner is not loaded; a new create loads it again; a click that leaves the app is
// reported twice.
TEST_F(AdaptersTestBase, LevelPlayBannerLifecycleAndClicks) {
    auto& lp = AddLevelPlay();
    Make(InRussia({AdFormat::BANNER}));
    Start();
    manager->ShowBanner(false);
    ASSERT_TRUE(RunUntil("[Banner.OnLoadedEvent]"));
    EXPECT_TRUE(lp.IsBannerAdLoaded());
    EXPECT_TRUE(LP::LevelPlaySdk::IsBannerOnScreen());
    Tap("TestAdBanner");
    EXPECT_EQ(h.Log().Count("[Banner.OnClickedEvent]"), 2);

    manager->DestroyBanner();
    EXPECT_FALSE(lp.IsBannerAdLoaded());
    EXPECT_FALSE(LP::LevelPlaySdk::IsBannerOnScreen());
    h.Log().Clear();
    manager->ShowBanner(false);
    ASSERT_TRUE(RunUntil("[Banner.OnLoadedEvent]"));
    EXPECT_TRUE(lp.IsBannerAdLoaded());
}

// The smart banner is 90 dp when the screen is higher than 720 dp at its rounded density.
TEST_F(AdaptersTestBase, LevelPlaySmartBannerHeight) {
    auto& lp = AddLevelPlay();
    struct Case {
        int w, h;
        float dpi;
        int dp;
    };
    for (const Case c : {Case{1080, 2400, 420, 90}, Case{1080, 1920, 480, 50}}) {
        Engine::Screen::SetSize(c.w, c.h);
        Engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(lp.GetDP(), c.dp) << c.w << "x" << c.h << " at " << c.dpi;
    }
    Engine::Screen::Reset();
}

// An impression without revenue reports 0 USD from "IronSource", with the impression's fields.
TEST_F(AdaptersTestBase, ImpressionWithoutRevenueReportsZero) {
    Sdk({{"levelPlay", {{"interstitial", {{"revenueMicros", 0}}}}}});
    AddLevelPlay();
    Make(InRussia({AdFormat::INTERSTITIAL}));
    std::vector<Quillfen::AdRevenueData> paid;
    manager->OnPaidEvent.Subscribe([&paid](const Quillfen::AdRevenueData& d) { paid.push_back(d); });
    Start();
    ASSERT_TRUE(RunUntil("[Interstitial.OnLoadedEvent]"));
    manager->ShowInterstitialAd();
    ASSERT_TRUE(RunUntil("[OnPaidEvent]:"));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].revenue, 0.0);
    EXPECT_EQ(paid[0].currency, "USD");
    EXPECT_EQ(paid[0].platform, "IronSource");
    EXPECT_EQ(paid[0].type, "interstitial");
    EXPECT_FALSE(paid[0].impressionId.empty());
    EXPECT_TRUE(h.Log().Contains("[Interstitial.OnShowEvent]"));
    EXPECT_TRUE(h.Log().Contains("[Interstitial.OnImpressionRecordedEvent]"));
}
