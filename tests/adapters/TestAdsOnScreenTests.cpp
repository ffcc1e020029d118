// The test ads as a person sees them, through the AdMob adapter and the manager: the banner
// strip's size and place, a close button that comes late, a reward only for a countdown run to
// the end, ads that close themselves with nobody to tap, and the game going on when the SDK
// fills nothing or never starts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/LaunchOptions.h"
#include "platform/device/Screen.h"
#include "platform/ui/Text.h"
#include "tests/adapters/AdaptersFixture.h"
#include "tests/support/DrawnFrame.h"

using namespace AdaptersTest;

namespace {

// The screen rectangle covered by what one canvas draws.
Engine::Rect Covered(const char* canvas) {
    const auto frame = Testing::DrawnFrame::Capture();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : frame.pictures) {
        if (!p.owner || p.owner->name() != canvas || p.alpha < 0.01f) continue;
        x0 = std::min(x0, p.screen.x);
        y0 = std::min(y0, p.screen.y);
        x1 = std::max(x1, p.screen.x + p.screen.width);
        y1 = std::max(y1, p.screen.y + p.screen.height);
    }
    return x1 < x0 ? Engine::Rect{} : Engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

bool OnScreenText(const std::string& text) {
    for (auto* t : Engine::FindObjectsOfType<Engine::Text>())
        if (t->isActiveAndEnabled() && t->text() == text) return true;
    return false;
}

}  // namespace

// The adaptive banner is a full-width strip 90 dp high along the bottom (180 px at 320 dpi),
// marked as a test ad.
TEST_F(AdaptersTestBase, BannerIsAStripOfItsHeightAtTheBottom) {
    Engine::Screen::SetSize(2400, 1080);
    Engine::Screen::SetDpi(320);
    AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::BANNER}));
    Start();
    manager->ShowBanner(false);
    ASSERT_TRUE(RunUntil("[Banner.OnLoadedEvent]"));
    h.Step(2);
    const Engine::Rect strip = Covered("TestAd.Banner");
    EXPECT_NEAR(strip.height, 180, 1);
    EXPECT_NEAR(strip.y, 0, 1);
    EXPECT_NEAR(strip.width, 2400, 1);
    EXPECT_TRUE(OnScreenText("Test ad"));
    EXPECT_NEAR(manager->GetBannerHeight(), 180.f / 1080.f, 1e-4);

    manager->HideBanner();
    h.Step(2);
    EXPECT_EQ(Covered("TestAd.Banner").height, 0);
    Engine::Screen::Reset();
}

// The interstitial covers the screen; its close button comes after 3 s and closes it.
TEST_F(AdaptersTestBase, InterstitialCloseButtonComesLate) {
    AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::INTERSTITIAL}));
    Start();
    ASSERT_TRUE(RunUntil("[Interstitial.OnLoadedEvent]"));
    manager->ShowInterstitialAd();
    h.RunSeconds(2.9f);
    const Engine::Rect cover = Covered("TestAd.FullScreen");
    EXPECT_NEAR(cover.width, Engine::Screen::width(), 1);
    EXPECT_NEAR(cover.height, Engine::Screen::height(), 1);
    EXPECT_TRUE(OnScreenText("Test ad"));
    EXPECT_FALSE(OnScreen("TestAdClose"));
    h.RunSeconds(0.2f);
    ASSERT_TRUE(OnScreen("TestAdClose"));
    Tap("TestAdClose");
    ASSERT_TRUE(RunUntil("[Interstitial.OnClosedEvent]", 1));
    EXPECT_EQ(Covered("TestAd.FullScreen").width, 0);
}

// A rewarded ad closed before its countdown ended earns nothing; one closed after it does,
// before its close.
TEST_F(AdaptersTestBase, RewardOnlyForACountdownRunToTheEnd) {
    Sdk({{"mobileAds", {{"rewarded", {{"closeButtonSeconds", 2}, {"durationSeconds", 6}}}}}});
    AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::REWARDED}));
    Start();
    int rewards = 0;
    for (float closeAt : {3.f, 6.5f}) {
        h.Log().Clear();
        for (int i = 0; i < 600 && !manager->IsRewardedAdLoaded(); ++i) h.Step();
        ASSERT_TRUE(manager->IsRewardedAdLoaded()) << closeAt;
        manager->ShowRewarded([&rewards] { ++rewards; });
        h.RunSeconds(closeAt);
        EXPECT_EQ(OnScreenText("Reward earned!"), closeAt > 6) << closeAt;
        Tap("TestAdClose");
        ASSERT_TRUE(RunUntil("[Rewarded.OnClosedEvent]", 1)) << closeAt;
        EXPECT_EQ(h.Log().Contains("[Rewarded.OnEarnedReward]"), closeAt > 6) << closeAt;
        if (closeAt > 6) {
            EXPECT_LT(h.Log().IndexOf("[Rewarded.OnEarnedReward]"), h.Log().IndexOf("[Rewarded.OnClosedEvent]"));
        }
    }
    EXPECT_EQ(rewards, 1);
}

// Headless with nobody to tap, a full-screen ad closes itself after its time; under --autoplay
// it waits for the bot.
TEST_F(AdaptersTestBase, WithNobodyToTapAnAdClosesItself) {
    Sdk({{"mobileAds", {{"appOpen", {{"closeSeconds", 2}}}}}});
    for (bool autoplay : {false, true}) {
        Restart();
        Sdk({{"mobileAds", {{"appOpen", {{"closeSeconds", 2}}}}}});
        Engine::LaunchOptions::Current().headless = true;
        Engine::LaunchOptions::Current().autoplay = autoplay;
        AddAdmob();
        Make(AdsTest::UsingFormats({AdFormat::APP_OPEN_AD}));
        Start();
        ASSERT_TRUE(RunUntil("[AppOpenAd.OnLoadedEvent]"));
        manager->ShowAppOpenAd();
        h.RunSeconds(2.2f);
        EXPECT_EQ(h.Log().Contains("[AppOpenAd.OnClosedEvent]"), !autoplay) << autoplay;
        EXPECT_EQ(OnScreen("TestAdClose") != nullptr, autoplay) << autoplay;
    }
}

// With nothing to fill, every failure is reported and asked again after the request interval;
// the game is never blocked.
TEST_F(AdaptersTestBase, NoFillIsRetriedAtTheRequestInterval) {
    Sdk({{"mobileAds", {{"fill", 0}}}});
    AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::INTERSTITIAL}));
    Start();
    h.RunSeconds(21);
    std::vector<double> failures;
    for (const auto& l : h.Log().Lines())
        if (l.text.find("[Interstitial.OnFailedToLoadEvent]") != std::string::npos) failures.push_back(l.seconds);
    ASSERT_GE(failures.size(), 3u);
    for (size_t i = 1; i < failures.size(); ++i) EXPECT_GE(failures[i] - failures[i - 1], 5.0 - 1e-3);
    EXPECT_TRUE(h.Log().Contains("Error: No fill."));
    EXPECT_FALSE(manager->IsInterstitialAdLoaded());
}

// An SDK that never starts leaves the manager pending: nothing is requested.
TEST_F(AdaptersTestBase, AnSdkThatNeverStartsKeepsTheManagerPending) {
    Sdk({{"mobileAds", {{"start", "never"}}}});
    AddAdmob();
    Make(AdsTest::UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL}));
    Start();
    manager->ShowBanner(false);
    h.RunSeconds(10);
    EXPECT_TRUE(h.Log().Contains("[MobileAds] initialisation never completes"));
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(Requests().empty());
}
