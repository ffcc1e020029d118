// Showing ads once the manager has passed: the adapters' answers, stale app-open ads, failed
// shows, restoring removed ads and the rewarded callback.
#include <gtest/gtest.h>

#include <chrono>

#include "ads/AdsManager.h"
#include "platform/core/World.h"
#include "tests/ads/AdsShowFixture.h"
#include "tests/support/Harness.h"

using namespace Quillfen;

namespace {
using AdsTest::FakeAdapter;
using AdsTest::UsingFormats;

// Checks what the manager does with ads it holds: showing, failing, closing, rewarding, and
// removing or restoring formats. Tests start the manager through StartWith, let frames issue
// requests, then either use Load or set the adapter's slot and call the event handler themselves.
// `now` stays unset here, so RunSeconds moves the real-time clock, while `utc` moves only when a
// test adds to it. Results are read from the adapter's creates and shows, the manager's queries
// and the log.
struct AdsShow : AdsTest::AdsShowBase {};
}  // namespace

TEST_F(AdsShow, StaleAppOpenAdIsReplacedAtShowTimeAndAFreshOneShown) {
    StartWith({AdFormat::APP_OPEN_AD});
    h.Step();
    ASSERT_EQ(Creates(AdFormat::APP_OPEN_AD), 1);
    Load(AdFormat::APP_OPEN_AD);
    EXPECT_TRUE(h.Log().Contains("[AppOpenAd.OnLoadedEvent]"));

    // Five hours in the background: the loaded ad is too old to show.
    utc += std::chrono::hours(5);
    // The slot still says loaded, so age alone makes this call destroy the ad instead of showing
    // it.
    manager->ShowAppOpenAd();
    EXPECT_EQ(Shows(AdFormat::APP_OPEN_AD), 0);
    EXPECT_TRUE(h.Log().Contains("5 passed since last APP_OPEN_AD loaded. Destroying APP_OPEN_AD"));
    EXPECT_FALSE(manager->IsAppOpenAdLoaded());
    // The extra half second takes the run past the interval, as app-open ads are not asked for
    // again at exactly the interval.
    h.RunSeconds(manager->TimeBetweenAdRequests() + 0.5f);
    ASSERT_EQ(Creates(AdFormat::APP_OPEN_AD), 2) << "a fresh app-open ad is asked for";

    Load(AdFormat::APP_OPEN_AD);
    // The age counts from the second load, so it is 3 h 59 min here, just under four hours,
    // although almost nine hours have passed since the first load.
    utc += std::chrono::minutes(3 * 60 + 59);
    manager->ShowAppOpenAd();
    EXPECT_EQ(Shows(AdFormat::APP_OPEN_AD), 1);
    EXPECT_TRUE(h.Log().Contains("AppOpenAd is loaded -> Showing AppOpenAd..."));
}

namespace {
// Pairs a format with the log line its failed-show handler must write.
struct FailedShowCase {
    AdFormat format;
    const char* line;
};
// Has to share the namespace of FailedShowCase so that googletest finds it and prints the format's
// name.
void PrintTo(const FailedShowCase& c, std::ostream* os) { *os << ToString(c.format); }
struct AdsFailedShow : AdsShow, ::testing::WithParamInterface<FailedShowCase> {};
}  // namespace

TEST_P(AdsFailedShow, FormatIsAskedForAgain) {
    const FailedShowCase c = GetParam();
    StartWith({c.format});
    h.Step();
    ASSERT_EQ(Creates(c.format), 1);
    Load(c.format);
    switch (c.format) {
        case AdFormat::INTERSTITIAL: manager->ShowInterstitialAd(); break;
        case AdFormat::REWARDED: manager->ShowRewarded(); break;
        case AdFormat::REWARDED_INTERSTITIAL: manager->ShowRewardedInterstitial(); break;
        // App-open is the one remaining format in the list below, so default stands for it in both
        // switches. A new format in that list needs its own case here.
        default: manager->ShowAppOpenAd(); break;
    }
    ASSERT_EQ(Shows(c.format), 1);
    // A format whose slot still reports an ad is not asked for again, so the slot must be empty
    // before the retry can be seen.
    adapter->loaded[Slot(c.format)] = false;  // the SDK spent the ad on the failed show
    switch (c.format) {
        case AdFormat::INTERSTITIAL: manager->InterstitialOnFailedToShowEvent(info); break;
        case AdFormat::REWARDED: manager->RewardedOnFailedToShowEvent(info); break;
        case AdFormat::REWARDED_INTERSTITIAL: manager->RewardedInterstitialOnFailedToShowEvent(info); break;
        default: manager->AppOpenAdOnFailedToShowEvent(info); break;
    }
    EXPECT_TRUE(h.Log().Contains(c.line));
    // The interval runs from the first request, not from the failed show, so waiting a whole
    // interval plus 0.5 s from here is enough for each format.
    h.RunSeconds(manager->TimeBetweenAdRequests() + 0.5f);
    EXPECT_EQ(Creates(c.format), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsFailedShow,
    ::testing::Values(FailedShowCase{AdFormat::INTERSTITIAL, "[Interstitial.OnFailedToShowEvent]"},
                      FailedShowCase{AdFormat::REWARDED, "[Rewarded.OnFailedToShowEvent]"},
                      FailedShowCase{AdFormat::REWARDED_INTERSTITIAL, "[RewardedInterstitial.OnFailedToShowEvent]"},
                      FailedShowCase{AdFormat::APP_OPEN_AD, "[AppOpenAd.OnFailedToShowEvent]"}),
    [](const ::testing::TestParamInfo<FailedShowCase>& i) { return ToString(i.param.format); });

TEST_F(AdsShow, RestoreAdsBringsBackWhatStartUpDecided) {
    // The adapter has no banners, so start-up dropped them; restoring must not bring them back.
    StartWith({AdFormat::BANNER, AdFormat::INTERSTITIAL}, {AdFormat::INTERSTITIAL});
    ASSERT_FALSE(manager->IsUsingAdFormat(AdFormat::BANNER));
    manager->RemoveAds();
    // Removing ads switches the interstitial off, so the next checks can tell a restore that
    // brings back the start-up result from one that copies the requested formats.
    EXPECT_FALSE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
    manager->RestoreAds();
    EXPECT_TRUE(manager->IsUsingAdFormat(AdFormat::INTERSTITIAL));
    EXPECT_FALSE(manager->IsUsingAdFormat(AdFormat::BANNER));
    manager->ShowBanner(false);
    EXPECT_TRUE(h.Log().Contains("Not using banners. Show banner cancelled"));
    // The cancel line alone could be followed by a call to the adapter; this shows the banner
    // request stopped in the manager.
    EXPECT_FALSE(h.Log().Contains("does not implement ShowBanner"));
}

TEST_F(AdsShow, RewardedCallbackRunsOnlyWhileItsOwnerLives) {
    StartWith({AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL});
    int rewards = 0, earned = 0;
    manager->OnRewardEarned.Subscribe([&] { ++earned; });

    Engine::GameObject& scene = h.Create("Scene");
    manager->ShowRewarded(scene, [&] { ++rewards; });
    // The reward is raised straight through the handler, so no ad needs to be loaded for the
    // callback to run.
    manager->RewardedOnEarnedReward(info);
    EXPECT_EQ(rewards, 1);

    manager->ShowRewardedInterstitial(scene, [&] { ++rewards; });
    Engine::Destroy(scene);
    h.Step();
    // The owner was destroyed a frame ago, so its callback is dropped and `rewards` stays at 1.
    // OnRewardEarned has no such owner and is still raised, which takes `earned` to 2.
    manager->RewardedInterstitialEarnedReward(info);
    EXPECT_EQ(rewards, 1) << "the callback of a destroyed owner never runs";
    EXPECT_EQ(earned, 2);
    EXPECT_TRUE(h.Log().Contains("Rewarded callback dropped: its owner is gone"));

    // A callback that starts the next rewarded ad replaces itself while running.
    int chained = 0;
    // The first reward runs this function: `chained` becomes 1 and the inner callback takes its
    // place. The second reward runs the inner one and adds 10, giving 11. If the outer one stayed
    // registered, the result would be 2.
    std::function<void()> again = [&] {
        ++chained;
        manager->ShowRewarded([&, big = std::string(64, 'x')] { chained += 10; });
    };
    manager->ShowRewarded(again);
    manager->RewardedOnEarnedReward(info);
    manager->RewardedOnEarnedReward(info);
    EXPECT_EQ(chained, 11);
}

TEST_F(AdsShow, FullScreenCloseHoldsInterstitialsBackForThirtySeconds) {
    StartWith({AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::APP_OPEN_AD});
    // The waits below (31, 29.9 and 0.1 s) are built around this value, so a changed default
    // should stop the test here.
    ASSERT_FLOAT_EQ(manager->AdsConfig().TimeBetweenFullScreenAds, 30.f);
    // Set without an answer and never cleared, so WillInterstitialBeShown can change only with the
    // time since a close.
    adapter->loaded[Slot(AdFormat::INTERSTITIAL)] = true;
    struct Case {
        AdFormat closed;
        bool holds;
    };
    for (Case c : {Case{AdFormat::INTERSTITIAL, true}, Case{AdFormat::REWARDED, true}, Case{AdFormat::APP_OPEN_AD, false}}) {
        SCOPED_TRACE(ToString(c.closed));
        // Outlasts the 30 s hold left by the case before, so each case starts with interstitials
        // free to show.
        h.RunSeconds(31);
        if (c.closed == AdFormat::INTERSTITIAL) manager->InterstitialOnClosedEvent(info);
        if (c.closed == AdFormat::REWARDED) manager->RewardedOnClosedEvent(info);
        if (c.closed == AdFormat::APP_OPEN_AD) manager->AppOpenAdOnClosedEvent(info);
        // After an interstitial or rewarded close this is false at once and still false at 29.9 s.
        // After an app-open close it stays true the whole way.
        EXPECT_EQ(manager->WillInterstitialBeShown(), !c.holds);
        h.RunSeconds(29.9f);
        EXPECT_EQ(manager->WillInterstitialBeShown(), !c.holds) << "29.9 s after the close";
        h.RunSeconds(0.1f);
        // The waits add up to 30 s, which is the boundary itself; one more frame puts the clock
        // clearly past it.
        h.Step();  // the first frame past 30 s
        EXPECT_TRUE(manager->WillInterstitialBeShown()) << "just past 30 s after the close";
    }
    // The count is compared with this baseline, so the test depends only on the show attempted
    // 29.9 s after the close.
    const int before = Shows(AdFormat::INTERSTITIAL);
    manager->InterstitialOnClosedEvent(info);
    h.RunSeconds(29.9f);
    manager->ShowInterstitialAd();
    EXPECT_EQ(Shows(AdFormat::INTERSTITIAL), before);
    EXPECT_TRUE(h.Log().Contains("Max interstitial interval has not been reached. Show interstitial cancelled"));
}

TEST_F(AdsShow, OneRequestInFlightTheNextRunsWhenTheAnswerArrives) {
    StartWith({AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::APP_OPEN_AD});
    h.Step();
    using V = std::vector<AdFormat>;
    EXPECT_EQ(adapter->creates, V{AdFormat::INTERSTITIAL}) << "the others wait in the queue";
    // 10 s is two request intervals, so a second create would appear here if the interval alone
    // decided.
    h.RunSeconds(10);
    EXPECT_EQ(adapter->creates, V{AdFormat::INTERSTITIAL}) << "nothing more while the answer is awaited";
    Load(AdFormat::INTERSTITIAL);
    EXPECT_EQ(adapter->creates, (V{AdFormat::INTERSTITIAL, AdFormat::REWARDED}));
    // A failed answer frees the line just as a loaded one does, and the app-open request goes out
    // within this call.
    manager->RewardedOnFailedToLoadEvent(info);
    EXPECT_EQ(adapter->creates, (V{AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::APP_OPEN_AD}));
    EXPECT_TRUE(h.Log().Contains("[Rewarded.OnFailedToLoadEvent]"));
    // The failed rewarded ad is asked for again once the app-open answer frees the line.
    Load(AdFormat::APP_OPEN_AD);
    // Rewarded is empty and its interval is over, so it is asked for again; the interstitial is
    // due by time as well, but its loaded ad holds it back.
    h.RunSeconds(manager->TimeBetweenAdRequests() + 0.5f);
    EXPECT_EQ(Creates(AdFormat::REWARDED), 2);
    EXPECT_EQ(Creates(AdFormat::INTERSTITIAL), 1) << "a loaded interstitial is not asked for again";
}

TEST_F(AdsShow, BannerAnswersShowAWantedBannerOnce) {
    StartWith({AdFormat::BANNER});
    int shown = 0;
    manager->OnBannerShown.Subscribe([&] { ++shown; });
    manager->ShowBanner(false);
    manager->ShowBanner(false);
    const int creates = Creates(AdFormat::BANNER);
    EXPECT_EQ(creates, 1) << "a second ShowBanner asks for no second banner";
    // The slot is filled before the event so that the manager finds a banner to show when it
    // handles the answer.
    adapter->loaded[Slot(AdFormat::BANNER)] = true;
    manager->BannerOnLoadedEvent(info);
    EXPECT_TRUE(manager->IsBannerShowing());
    EXPECT_EQ(Shows(AdFormat::BANNER), 1);
    // Two ShowBanner calls came before the answer, yet the banner is shown and announced once.
    EXPECT_EQ(shown, 1);
    manager->BannerOnClickedEvent(info);
    EXPECT_TRUE(h.Log().Contains("[Banner.OnClickedEvent]"));
    // With a banner on screen this call must reach neither the adapter's show nor its create, so
    // both counts stay at 1.
    manager->ShowBanner(false);  // already showing
    EXPECT_EQ(Shows(AdFormat::BANNER), 1);
    EXPECT_EQ(Creates(AdFormat::BANNER), 1);
}

TEST_F(AdsShow, PaidEventIsLoggedAndHandedToTheRevenueSenders) {
    StartWith({AdFormat::REWARDED});
    std::vector<AdRevenueData> paid;
    manager->OnPaidEvent.Subscribe([&](const AdRevenueData& d) { paid.push_back(d); });
    // The fields are filled by position. Only the revenue and the impression id are compared
    // below, so those two values identify the record.
    AdRevenueData data{"Admob", "USD", 0.004, "net", "rewarded", "unit", "", "imp-1", ""};
    manager->AdOnPaidEvent(info, data);
    EXPECT_TRUE(h.Log().Contains("[OnPaidEvent]:" + info.Display()));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].impressionId, "imp-1");
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.004);
}

TEST_F(AdsShow, RemoveAdsTakesAShowingBannerAwayAndKeepsRewardedAds) {
    StartWith({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED});
    // With the slot already full, ShowBanner can show at once and no load answer is needed.
    adapter->loaded[Slot(AdFormat::BANNER)] = true;
    manager->ShowBanner(false);
    ASSERT_TRUE(manager->IsBannerShowing());
    int removed = 0;
    manager->OnAdsRemoved.Subscribe([&] { ++removed; });
    manager->RemoveAds();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(adapter->loaded[Slot(AdFormat::BANNER)]) << "the banner is destroyed";
    EXPECT_FALSE(manager->IsBannerShowing());
    EXPECT_EQ(manager->currentBanner(), BannerType::NONE);
    EXPECT_TRUE(manager->IsUsingAdFormat(AdFormat::REWARDED));
    // Requests made before the removal may be for any of the three formats, so the loop looks only
    // at entries added after this point.
    const size_t creates = adapter->creates.size();
    h.RunSeconds(20);
    for (size_t i = creates; i < adapter->creates.size(); ++i) EXPECT_EQ(adapter->creates[i], AdFormat::REWARDED);
}

TEST_F(AdsShow, NoAdsPhaseKeepsOnlyRewardedFormatsLoaded) {
    AdsConfiguration config;
    config.TimeNoAds = 600;
    StartWith({AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD},
              {AD_FORMATS.begin(), AD_FORMATS.end()}, config);
    ASSERT_EQ(manager->CurrentAdPhase(), AdPhase::NO_ADS);
    // This frame asks for the rewarded ad; its answer on the next line lets the rewarded
    // interstitial through. That one is never answered, so the list stays at two for the 20 s.
    h.Step();
    Load(AdFormat::REWARDED);
    h.RunSeconds(20);
    EXPECT_EQ(adapter->creates, (std::vector<AdFormat>{AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL}));
    // The slots are filled by hand so that the two shows are refused because of the phase and not
    // for want of an ad.
    adapter->loaded[Slot(AdFormat::INTERSTITIAL)] = adapter->loaded[Slot(AdFormat::APP_OPEN_AD)] = true;
    manager->ShowInterstitialAd();
    manager->ShowAppOpenAd();
    EXPECT_EQ(Shows(AdFormat::INTERSTITIAL) + Shows(AdFormat::APP_OPEN_AD), 0);
}

TEST_F(AdsShow, RemoveAdsBeforeStartUpKeepsThemRemovedAndRestoreBringsThemBack) {
    adapter = &AddAdapter();
    Make(UsingFormats({AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::APP_OPEN_AD}));
    // Called before Start, so the removal has to survive initialization, which also works out the
    // formats in use.
    manager->RemoveAds();
    EXPECT_TRUE(manager->IsAdRemoved());
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    h.RunSeconds(12);
    EXPECT_EQ(adapter->creates, std::vector<AdFormat>{AdFormat::REWARDED}) << "only rewarded ads are asked for";
    for (AdFormat f : {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::APP_OPEN_AD}) EXPECT_FALSE(manager->IsUsingAdFormat(f)) << ToString(f);
    manager->ShowBanner(false);
    EXPECT_EQ(Creates(AdFormat::BANNER), 0);

    // Frees the line before the restore. With the rewarded request unanswered, the interstitial
    // below would only be queued.
    Load(AdFormat::REWARDED);
    manager->RestoreAds();
    h.RunSeconds(1);
    EXPECT_TRUE(manager->IsUsingAdFormat(AdFormat::BANNER));
    EXPECT_EQ(Creates(AdFormat::INTERSTITIAL), 1);
    EXPECT_EQ(Creates(AdFormat::BANNER), 0) << "waits in the queue behind the interstitial";
    Load(AdFormat::INTERSTITIAL);
    // Exactly one of the two queued requests goes out on this answer. The sum leaves open which
    // one, since their order is not what is tested.
    EXPECT_EQ(Creates(AdFormat::APP_OPEN_AD) + Creates(AdFormat::BANNER), 1);
}

TEST_F(AdsShow, BannerResetDropsTheBannerAndAsksAgainHalfASecondLater) {
    StartWith({AdFormat::BANNER});
    manager->ShowBanner(false);
    Load(AdFormat::BANNER);
    ASSERT_TRUE(manager->IsBannerShowing());
    manager->RemoveAds();
    // No frame runs between the removal and the restore, so the banner is dropped and its return
    // scheduled in one go.
    manager->RestoreAds();
    ExpectInOrder({"Non on demand Ads disabled", "Banner DISABLED"});
    EXPECT_FALSE(manager->ShouldShowBanner());
    const int before = Creates(AdFormat::BANNER);
    // 0.45 s and then 0.1 s lie on either side of the 0.5 s delay: no request at 0.45, one by
    // 0.55.
    h.RunSeconds(0.45f);
    EXPECT_EQ(Creates(AdFormat::BANNER), before);
    h.RunSeconds(0.1f);
    EXPECT_EQ(Creates(AdFormat::BANNER), before + 1) << "asked for again 0.5 s later";
    ExpectInOrder({"Banner DISABLED", "Banner ENABLED"});
    Load(AdFormat::BANNER);
    // ShowBanner was not called again; the banner wanted before the reset appears as soon as its
    // new ad loads.
    EXPECT_TRUE(manager->IsBannerShowing());

    // Removing ads during the wait stops the reset: no banner comes back.
    manager->RemoveAds();
    manager->RestoreAds();
    h.RunSeconds(0.2f);
    // Comes 0.2 s into the wait. The second that follows runs well past the 0.5 s mark, so a reset
    // still pending would show up as one more create.
    manager->RemoveAds();
    h.RunSeconds(1);
    EXPECT_EQ(Creates(AdFormat::BANNER), before + 1);
    EXPECT_FALSE(manager->IsBannerShowing());
}
