// The Playgap and XMediator adapters: never registered, lines naming the missing build symbol,
// and test keys taken from the account settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/adapters/AdNetworkAdapters.h"
#include "ads/adapters/PlaygapAdsNetwork.h"
#include "ads/adapters/PlaygapRewardsClaimer.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "ads/adapters/XMediatorAdsNetwork.h"
#include "tests/adapters/AdaptersFixture.h"

using namespace AdaptersTest;
using Quillfen::AdsNetworkType;

// With all four adapters on its object the manager registers AdMob and LevelPlay only: under
// ADMOB_X3M the formats meant for XMediator have no active adapter.
TEST_F(AdaptersTestBase, OnlyTheActiveAdaptersAreRegistered) {
    Quillfen::AddAdNetworkAdapters(Object());
    auto settings = AdsTest::UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::APP_OPEN_AD});
    settings.m_adNetworksChoosen = Quillfen::AdNetworksChoosen::ADMOB_X3M;
    Make(settings);
    Start();
    EXPECT_TRUE(h.Log().Contains("No active X3M adapter for ad format: BANNER"));
    EXPECT_EQ(manager->GetAdsNetworkType(AdFormat::BANNER), AdsNetworkType::NONE);
    EXPECT_EQ(manager->GetAdsNetworkType(AdFormat::APP_OPEN_AD), AdsNetworkType::ADMOB);
    EXPECT_FALSE(h.Log().Contains("Can't initialize"));
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(AdaptersTestBase, InactiveAdaptersOnlyNameTheMissingSymbol) {
    Make(AdsTest::UsingFormats({}));
    auto& playgap = Object().AddComponent<Quillfen::PlaygapAdsNetwork>();
    playgap.InitializeSDK();
    playgap.SystemShowRewarded();
    playgap.ClaimRewards();
    EXPECT_FALSE(playgap.IsSDKInitialized());
    ExpectInOrder({"Can't initialize PLAYGAP SDK, add ADS_PLAYGAP scipting symbol in ProjectSettings.",
                   "Can't call [PLAYGAP.SystemShowRewarded], add ADS_PLAYGAP scipting symbol in ProjectSettings.",
                   "Can't call [PLAYGAP.ClaimRewards], add ADS_PLAYGAP scipting symbol in ProjectSettings."});

    auto& xm = Object().AddComponent<Quillfen::XMediatorAdsNetwork>();
    xm.InitializeSDK();
    h.Log().Clear();
    xm.DestroyAll();
    const auto lines = h.Log().Texts();
    EXPECT_EQ(lines, (std::vector<std::string>{"X3M does not implement DestroyBanner", "X3M does not implement DestroyInterstitial",
                                               "X3M does not implement DestroyRewarded"}));
}

// The test keys are account settings: the packaged values by default, a settings file's instead.
TEST_F(AdaptersTestBase, InactiveAdaptersTakeTheirTestKeysFromTheSettings) {
    for (bool overridden : {false, true}) {
        Restart();
        // The packaged accounts, as the app has them in its resources.
        std::filesystem::copy_file(std::filesystem::path(BALLOONS_RESOURCE_DIR) / "SdkAccounts.json", dir / "resources" / "SdkAccounts.json");
        Engine::Sdk::SetAccountsJson(overridden ? R"({"playgap": {"testAppKey": "Zz9Yy8Xx7Ww6Vv5U"}, "xmediator": {"testAppKey": "7-42", "testBanner": "7-42/1"}})" : "");
        Quillfen::AddAdNetworkAdapters(Object());
        auto* playgap = Object().GetComponent<Quillfen::PlaygapAdsNetwork>();
        auto* xm = Object().GetComponent<Quillfen::XMediatorAdsNetwork>();
        ASSERT_TRUE(playgap && xm);
        playgap->SetTestIds();
        xm->SetTestIds();
        EXPECT_EQ(playgap->CurrentAppKey(), overridden ? "Zz9Yy8Xx7Ww6Vv5U" : "pG7tQ2xLm9Rk4VbN");
        EXPECT_EQ(xm->CurrentIds().appKey, overridden ? "7-42" : "3-180");
        EXPECT_EQ(xm->CurrentIds().banner, overridden ? "7-42/1" : "3-180/1028");
        if (!overridden) {
            EXPECT_EQ(xm->CurrentIds().interstitial, "3-180/1029");
        }
    }
}

// The claimer's panel starts hidden with -1 on its counter; a click asks the ads manager, which
// has no offline rewards in this build.
TEST_F(AdaptersTestBase, RewardsClaimerStartsHiddenAndAClickAsksTheManager) {
    Make(AdsTest::UsingFormats({}));
    Engine::EventSystem::EnsureExists();
    Engine::Canvas& canvas = Engine::UI::Canvas({.name = "ClaimerCanvas"});
    Engine::Button& button = Engine::UI::Button(canvas.transform(), {.rect = {.name = "Claim", .anchor = Engine::UI::Anchor::Center, .size = {200, 100}}});
    Engine::Text& text = Engine::UI::Text(button.transform(), {.rect = {.name = "Count"}, .text = "?"});
    auto& claimer = h.Create("Claimer").AddComponent<Quillfen::PlaygapRewardsClaimer>();
    claimer.button = &button;
    claimer.canvas = &canvas.gameObject();
    claimer.unclaimedRewardsText = &text;
    h.Step();
    EXPECT_EQ(text.text(), "-1");
    EXPECT_FALSE(canvas.gameObject().activeSelf());
    canvas.gameObject().SetActive(true);  // shown by hand, to be clicked
    h.Step();
    Tap("Claim");
    EXPECT_TRUE(h.Log().Contains("[AdsManager.ClaimOfflineRewards] ADS_PLAYGAP not defined."));
}
