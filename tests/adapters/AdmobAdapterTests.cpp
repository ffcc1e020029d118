// The AdMob adapter with the real ads manager over the mobile ads SDK stand-in: what every
// request carries, ids by phase, banners, paid events, native ads, and callbacks that wait for
// the main thread's next frame.
#include <gtest/gtest.h>

#include "ads/adapters/RequestBuilder.h"
#include "analytics/OnPaidAdSingularEventSender.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/mobileads/BannerView.h"
#include "platform/sdk/mobileads/FullScreenAds.h"
#include "tests/adapters/AdaptersFixture.h"

using namespace AdaptersTest;
using Quillfen::AdmobAdsNetwork;
namespace MA = Engine::MobileAds;

namespace {

constexpr std::initializer_list<AdFormat> GAME_FORMATS = {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                                                           AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD};

struct Audience {
    bool childDirected;
    bool underGdpr;
};

class AdmobAudience : public AdaptersTestBase, public ::testing::WithParamInterface<Audience> {};

}  // namespace

// Every request of every format the game uses carries the child-directed tags, or none of them;
// the under-age tag is set only for users under the GDPR rules, and then equals the first.
TEST_P(AdmobAudience, EveryRequestOfEveryFormatCarriesTheAudience) {
    const Audience a = GetParam();
    Sdk({}, {{"privacyOptionsRequired", a.underGdpr}});
    AddAdmob();
    auto settings = AdsTest::UsingFormats(GAME_FORMATS);
    settings.m_tagForChildDirectedTreatment = a.childDirected;
    Make(settings);
    Start();
    manager->ShowBanner(false);
    h.RunSeconds(6);
    ASSERT_TRUE(manager->IsInitialized());

    const auto requests = Requests();
    std::set<std::string> formats;
    for (const auto& r : requests) {
        formats.insert(r["format"]);
        EXPECT_EQ(r["extras"].contains("npa"), a.childDirected) << r.dump();
        if (a.childDirected) {
            EXPECT_EQ(r["extras"]["npa"], "1");
        }
        EXPECT_EQ(r["configuration"]["tagForChildDirectedTreatment"], a.childDirected ? "True" : "False");
        EXPECT_EQ(r["configuration"]["maxAdContentRating"], "G");
        EXPECT_EQ(r["configuration"]["tagForUnderAgeOfConsent"], !a.underGdpr ? "Unspecified" : a.childDirected ? "True" : "False");
    }
    EXPECT_EQ(formats, (std::set<std::string>{"banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"}));
    ExpectInOrder({"[ADMOB] Initializing...", "[ADMOB] Initialization SUCCESS. Version ", "[AdsManager.Initialize]: PASS"});
}

INSTANTIATE_TEST_SUITE_P(Audiences, AdmobAudience,
                         ::testing::Values(Audience{true, false}, Audience{false, false}, Audience{true, true}, Audience{false, true}));

// "collapsible" follows the banner's position, and only a collapsible banner asks for it.
TEST(RequestBuilderTest, CollapsibleExtraByPosition) {
    using P = MA::AdPosition;
    struct Case {
        P position;
        bool collapsible;
        const char* expected;  // null: no extra
    };
    for (const Case c : {Case{P::Bottom, true, "bottom"}, Case{P::Top, true, "top"}, Case{P::BottomLeft, true, nullptr},
                         Case{P::Bottom, false, nullptr}, Case{P::Top, false, nullptr}}) {
        const auto extras = Quillfen::RequestBuilder{.childDirected = false, .collapsibleBanner = c.collapsible, .bannerPosition = c.position}.Build().Extras();
        if (c.expected)
            EXPECT_EQ(extras.at("collapsible"), c.expected) << static_cast<int>(c.position);
        else
            EXPECT_EQ(extras.count("collapsible"), 0u) << static_cast<int>(c.position) << " " << c.collapsible;
    }
}

// Through the manager: a collapsible banner at the top asks for "top" and opens as a panel
// with its collapse button; the normal banner after it asks for nothing of the kind.
TEST_F(AdaptersTestBase, CollapsibleBannerAtTheTopAsksForTopAndOpensAsAPanel) {
    auto settings = DefaultAdmob();
    settings.m_bannerPosition = MA::AdPosition::Top;
    auto& admob = AddAdmob(settings);
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    Start();
    manager->ShowBanner(true);
    ASSERT_TRUE(RunUntil("[Banner.OnLoadedEvent]"));
    h.Step(2);
    ASSERT_TRUE(admob.BannerAd());
    EXPECT_TRUE(admob.BannerAd()->IsExpanded());
    EXPECT_TRUE(OnScreen("TestAdCollapse"));
    Tap("TestAdCollapse");
    EXPECT_FALSE(admob.BannerAd()->IsExpanded());
    EXPECT_TRUE(admob.BannerAd()->IsVisibleOnScreen());

    manager->DestroyBanner();
    manager->ShowBanner(false);
    h.RunSeconds(1);
    const auto banners = RequestsOf("banner");
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0]["extras"]["collapsible"], "top");
    EXPECT_FALSE(banners[1]["extras"].contains("collapsible"));
}

// Banners and interstitials use the id of the phase; the other formats their one id; test mode
// uses the published test units in every phase.
TEST_F(AdaptersTestBase, IdsFollowThePhaseAndTestModeUsesTheTestUnits) {
    struct Case {
        int playedSeconds;
        bool testAds;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    const std::string testBanner = "ca-app-pub-3940256099942544/6300978111", testInter = "ca-app-pub-3940256099942544/1033173712";
    for (const Case c : {Case{0, false, "banner-high", "inter-high", "rewarded"}, Case{1500, false, "banner-medium", "inter-medium", "rewarded"},
                         Case{2500, false, "banner-normal", "inter-normal", "rewarded"}, Case{0, true, testBanner.c_str(), testInter.c_str(), "ca-app-pub-3940256099942544/5224354917"},
                         Case{2500, true, testBanner.c_str(), testInter.c_str(), "ca-app-pub-3940256099942544/5224354917"}}) {
        Restart();
        Engine::PlayerPrefs::SetInt(Quillfen::AdsManager::PP_PLAY_TIME, c.playedSeconds);
        AddAdmob();
        auto settings = AdsTest::UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED});
        settings.m_testAds = c.testAds;
        settings.adsConfiguration.TimeHighCPM = 1000;
        settings.adsConfiguration.TimeMediumCPM = 1000;
        Make(settings);
        Start();
        manager->ShowBanner(false);
        h.RunSeconds(3);
        const std::string label = std::to_string(c.playedSeconds) + (c.testAds ? " test" : "");
        ASSERT_FALSE(RequestsOf("banner").empty()) << label;
        ASSERT_FALSE(RequestsOf("interstitial").empty()) << label;
        ASSERT_FALSE(RequestsOf("rewarded").empty()) << label;
        EXPECT_EQ(RequestsOf("banner")[0]["adUnit"], c.banner) << label;
        EXPECT_EQ(RequestsOf("interstitial")[0]["adUnit"], c.interstitial) << label;
        EXPECT_EQ(RequestsOf("rewarded")[0]["adUnit"], c.rewarded) << label;
    }
}

// A paid impression of 1500 micro-units reaches the manager as 0.0015 in single precision and
// the attribution service as an ad revenue report.
TEST_F(AdaptersTestBase, PaidEventReachesTheManagerAndAttribution) {
    Sdk({{"mobileAds", {{"interstitial", {{"revenueMicros", 1500}, {"currency", "EUR"}}}}}});
    AddAdmob();
    Object().AddComponent<Quillfen::OnPaidAdSingularEventSender>();
    Make(AdsTest::UsingFormats({AdFormat::INTERSTITIAL}));
    std::vector<Quillfen::AdRevenueData> paid;
    manager->OnPaidEvent.Subscribe([&paid](const Quillfen::AdRevenueData& d) { paid.push_back(d); });
    Start();
    ASSERT_TRUE(RunUntil("[Interstitial.OnLoadedEvent]"));
    manager->ShowInterstitialAd();
    ASSERT_TRUE(RunUntil("[OnPaidEvent]:"));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].revenue, static_cast<double>(1500.f / 1000000.f));
    EXPECT_EQ(paid[0].currency, "EUR");
    EXPECT_EQ(paid[0].platform, "Admob");
    EXPECT_EQ(paid[0].networkName, "MobileAdsTestAdapter");
    EXPECT_TRUE(paid[0].unitId.empty() && paid[0].type.empty() && paid[0].impressionId.empty());
    bool reported = false;
    for (const auto& r : Records())
        if (r["name"] == "ad_revenue") {
            reported = true;
            EXPECT_EQ(r["params"]["ad_platform"], "Admob");
            EXPECT_EQ(r["params"]["currency"], "EUR");
        }
    EXPECT_TRUE(reported);
}

// An answer of the SDK reaches the manager on the next frame, never in the SDK's own callback;
// with the adapter or the manager destroyed in between, nothing is called.
TEST_F(AdaptersTestBase, AnswersWaitForTheNextFrameAndSkipADestroyedAdapterOrManager) {
    enum Gone { NOTHING, ADAPTER, MANAGER };
    for (Gone gone : {NOTHING, ADAPTER, MANAGER}) {
        Restart();
        auto& admob = AddAdmob();
        Make(AdsTest::UsingFormats({AdFormat::INTERSTITIAL}));
        Start(0.3f);
        ASSERT_TRUE(manager->IsInitialized());
        const uint64_t before = MA::MobileAdsSdk::LoadAnswersGiven();
        for (int i = 0; i < 120 && MA::MobileAdsSdk::LoadAnswersGiven() == before; ++i) h.Step();
        ASSERT_GT(MA::MobileAdsSdk::LoadAnswersGiven(), before);
        EXPECT_FALSE(h.Log().Contains("[Interstitial.OnLoadedEvent]")) << "answered inside the SDK's callback";
        if (gone == ADAPTER) Engine::World::Get().Destroy(admob);
        if (gone == MANAGER) Engine::World::Get().Destroy(*manager);
        h.Step(3);
        EXPECT_EQ(h.Log().Contains("[Interstitial.OnLoadedEvent]"), gone == NOTHING) << gone;
    }
}

// Native ads are not built in, but a native request still ends (as a load failure), so the one
// request queue goes on to every other format.
TEST_F(AdaptersTestBase, NativeRequestFailsAndTheQueueGoesOn) {
    AddAdmob();
    auto settings = AdsTest::UsingAllFormats();
    Make(settings);
    Start();
    h.RunSeconds(8);
    EXPECT_TRUE(h.Log().Contains("[AdmobAdsSystem.SystemCreateNativeAd] => QFN_NATIVE_ADS not defined."));
    EXPECT_TRUE(h.Log().Contains("[NativeAd.OnFailedToLoadEvent]"));
    for (const char* loaded : {"[Interstitial.OnLoadedEvent]", "[Rewarded.OnLoadedEvent]", "[RewardedInterstitial.OnLoadedEvent]", "[AppOpenAd.OnLoadedEvent]"})
        EXPECT_TRUE(h.Log().Contains(loaded)) << loaded;
}

// A banner that failed to load is gone: the next show asks again instead of showing an empty
// view, and only one banner is ever on screen.
TEST_F(AdaptersTestBase, FailedBannerIsDestroyedAndAskedForAgain) {
    Sdk({{"mobileAds", {{"banner", {{"fill", 0}}}}}});
    auto& admob = AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    Start();
    manager->ShowBanner(false);
    ASSERT_TRUE(RunUntil("[Banner.OnFailedToLoadEvent]:"));
    h.Step();
    EXPECT_TRUE(h.Log().Contains("Error: No fill."));
    EXPECT_EQ(admob.BannerAd(), nullptr);
    EXPECT_FALSE(admob.IsBannerAdLoaded());

    Sdk();
    manager->ShowBanner(false);
    ASSERT_TRUE(RunUntil("[Banner.OnLoadedEvent]"));
    h.Step(2);
    EXPECT_EQ(RequestsOf("banner").size(), 2u);
    int views = 0;
    for (auto* c : Engine::FindObjectsOfType<Engine::Canvas>())
        if (c->gameObject().name() == "TestAd.Banner") ++views;
    EXPECT_EQ(views, 1);
    ASSERT_TRUE(admob.BannerAd());
    EXPECT_TRUE(admob.BannerAd()->IsVisibleOnScreen());
}

// A load error after a successful load keeps the earlier interstitial; shutting down with
// nothing loaded completes and ends with the two native lines.
TEST_F(AdaptersTestBase, LoadErrorKeepsTheEarlierAdAndShutDownCompletes) {
    auto& admob = AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::INTERSTITIAL}));
    Start();
    ASSERT_TRUE(RunUntil("[Interstitial.OnLoadedEvent]"));
    h.Step();
    const MA::FullScreenAd* first = admob.FullScreenAdOf(AdFormat::INTERSTITIAL);
    ASSERT_TRUE(first);
    Sdk({{"mobileAds", {{"loadError", 2}, {"loadErrorMessage", "Network error."}}}});
    admob.SystemCreateInterstitial();
    ASSERT_TRUE(RunUntil("[Interstitial.OnFailedToLoadEvent]"));
    EXPECT_EQ(admob.FullScreenAdOf(AdFormat::INTERSTITIAL), first);
    EXPECT_TRUE(admob.IsInterstitialAdLoaded());

    h.Log().Clear();
    admob.ShutDown();
    EXPECT_FALSE(admob.IsInterstitialAdLoaded());
    const auto& lines = h.Log().Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "ADMOB does not implement DestroyNativeAd");
    EXPECT_EQ(lines.back().text, "[AdmobAdsSystem.SystemDestroyNativeAd] => QFN_NATIVE_ADS not defined.");
}

// Banner height: 90 dp adaptive; standard 50 dp on a phone and 90 on a tablet.
TEST_F(AdaptersTestBase, BannerHeightBySizeAndDevice) {
    struct Case {
        AdmobAdsNetwork::BannerSize size;
        int width, height;
        float dpi;
        int dp;
    };
    using S = AdmobAdsNetwork::BannerSize;
    for (const Case c : {Case{S::ADAPTIVE, 2400, 1080, 420, 90}, Case{S::STANDARD, 2400, 1080, 420, 50}, Case{S::STANDARD, 2048, 1536, 264, 90}}) {
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetDpi(c.dpi);
        auto s = DefaultAdmob();
        s.m_bannerSize = c.size;
        auto& admob = AddAdmob(s);
        EXPECT_EQ(admob.GetDP(), c.dp) << c.width << "x" << c.height;
        Engine::World::Get().Destroy(admob);
        h.Step();
    }
    Engine::Screen::Reset();
}
