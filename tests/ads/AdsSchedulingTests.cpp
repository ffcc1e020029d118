// Request scheduling on a clock the test sets: the interval boundary of each format, the first
// frame's order, the queue behind an outstanding answer, stale app-open ads.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "tests/ads/AdsShowFixture.h"

using namespace Quillfen;

namespace {
// Moves the manager one frame at a time on hand-set clocks and checks which ad requests reach the
// fake adapter, and when. A test sets `now` before StartWith, calls h.Step() to run the checks,
// then gives the network's answer with Load, FailToLoad or Close. The adapter records its creates
// in order, so both the count per format and the whole sequence can be compared. An answer must
// belong to the request in flight, because the others wait behind it.
struct Scheduling : AdsTest::AdsShowBase {};

struct RetryCase {
    AdFormat format;
    bool atTheInterval;  // asked again on the first frame at 105.0, not only after it
};
// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RetryCase. It makes a failing case print its format name instead of raw bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << ToString(c.format); }
struct RetryBoundary : Scheduling, ::testing::WithParamInterface<RetryCase> {};
}  // namespace

TEST_P(RetryBoundary, FailureAt100IsAskedForAgainAtOrAfter105) {
    const RetryCase c = GetParam();
    now = 100.0;
    StartWith({c.format});
    h.Step();
    ASSERT_EQ(Creates(c.format), 1) << "issued at 100.0";
    FailToLoad(c.format);
    // All three times are less than 5 s after the request at 100.0. The failed answer has freed
    // the line, so only the interval can hold the retry back.
    for (double t : {100.5, 104.9, 104.999}) {
        now = t;
        h.Step();
        EXPECT_EQ(Creates(c.format), 1) << "at " << t;
    }
    now = 105.0;
    h.Step();
    // 105.0 - 100.0 is exactly 5 in a double, so this frame tells "at least 5" from "more than 5":
    // two creates for the first kind, still one for the second.
    EXPECT_EQ(Creates(c.format), c.atTheInterval ? 2 : 1) << "on the first frame at 105.0";
    now = 105.001;
    h.Step();
    // Both kinds meet at two creates. A format already asked again at 105.0 must not ask a third
    // time 0.001 s later.
    EXPECT_EQ(Creates(c.format), 2) << "on the first frame after 105.0";
}

// The generator's result becomes part of the test name, so each format may appear once in the
// list.
INSTANTIATE_TEST_SUITE_P(Ads, RetryBoundary,
                         ::testing::Values(RetryCase{AdFormat::INTERSTITIAL, true}, RetryCase{AdFormat::REWARDED, true},
                                           RetryCase{AdFormat::REWARDED_INTERSTITIAL, false}, RetryCase{AdFormat::APP_OPEN_AD, false},
                                           RetryCase{AdFormat::NATIVE_AD, false}),
                         [](const ::testing::TestParamInfo<RetryCase>& i) { return ToString(i.param.format); });

TEST_F(Scheduling, FirstFrameAsksForOneFormatAndQueuesTheOthersInCheckOrder) {
    // 0.5 - (-5) is 5.5 s, beyond the interval even for the formats that need more than 5 s. At
    // 0.0 the gap would be exactly 5 and those formats would not be due.
    now = 0.5;  // every last request time starts at -5, so all are due on the first frame
    StartWith({AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD});
    h.Step();
    using V = std::vector<AdFormat>;
    EXPECT_EQ(adapter->creates, V{AdFormat::INTERSTITIAL});
    // The log lines are written when a check queues its request, so all of them are here although
    // only the interstitial has reached the adapter.
    ExpectInOrder({"NORMAL_CPM", "Requesting rewarded ad...", "Requesting rewarded interstitial ad...", "Requesting new APP_OPEN_AD..."});
    // Each answer releases the next queued call, in the order the checks ran.
    FailToLoad(AdFormat::INTERSTITIAL);
    // Loaded and failed answers alternate to show that either one frees the line.
    Load(AdFormat::REWARDED);
    FailToLoad(AdFormat::REWARDED_INTERSTITIAL);
    Load(AdFormat::APP_OPEN_AD);
    EXPECT_EQ(adapter->creates, (V{AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD,
                                   AdFormat::NATIVE_AD}));
    // Queued calls run as they were bound: none was asked for twice while waiting.
    h.Step(3);
    // The clock stays at 0.5 and the native request is unanswered through these frames, so the
    // total must remain five.
    EXPECT_EQ(adapter->creates.size(), 5u);
}

namespace {
struct QueueCase {
    const char* name;
    bool rewardedLoads;
};
struct QueuedBehindRewarded : Scheduling, ::testing::WithParamInterface<QueueCase> {};
}  // namespace

TEST_P(QueuedBehindRewarded, InterstitialRunsWhenTheRewardedAnswerArrives) {
    now = 10.0;
    StartWith({AdFormat::INTERSTITIAL, AdFormat::REWARDED});
    h.Step();
    Load(AdFormat::INTERSTITIAL);  // releases the queued rewarded request
    using V = std::vector<AdFormat>;
    ASSERT_EQ(adapter->creates, (V{AdFormat::INTERSTITIAL, AdFormat::REWARDED}));
    // Showing and closing empties the interstitial slot while the rewarded request is still
    // unanswered, so the interstitial needs a new request.
    manager->ShowInterstitialAd();
    ASSERT_EQ(Shows(AdFormat::INTERSTITIAL), 1);
    Close(AdFormat::INTERSTITIAL);
    now = 20.0;
    // 10 s have passed since the interstitial was asked for, so it is due; only the outstanding
    // rewarded answer keeps it from the adapter.
    h.Step(5);
    EXPECT_EQ(adapter->creates, (V{AdFormat::INTERSTITIAL, AdFormat::REWARDED})) << "the interstitial waits in the queue";
    if (GetParam().rewardedLoads)
        Load(AdFormat::REWARDED);
    else
        FailToLoad(AdFormat::REWARDED);
    // No frame runs between the answer and this check, so the third create has to come from inside
    // the handling of the answer.
    EXPECT_EQ(adapter->creates, (V{AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::INTERSTITIAL}));
}

INSTANTIATE_TEST_SUITE_P(Ads, QueuedBehindRewarded, ::testing::Values(QueueCase{"Loaded", true}, QueueCase{"FailedToLoad", false}),
                         [](const ::testing::TestParamInfo<QueueCase>& i) { return std::string(i.param.name); });

TEST_F(Scheduling, LoadedAppOpenAdIsReplacedByItsCheckOnceFourHoursOld) {
    now = 1.0;
    StartWith({AdFormat::APP_OPEN_AD});
    h.Step();
    Load(AdFormat::APP_OPEN_AD);
    ASSERT_EQ(Creates(AdFormat::APP_OPEN_AD), 1);

    // Its check comes back while the ad is loaded (RestoreAds lists every check again).
    utc += std::chrono::minutes(3 * 60 + 30);
    now = 100.0;
    // At 3.5 hours the ad is under the limit, and 99 s have passed since its request, so the
    // cancelled request is due to the ad being loaded and not to the interval.
    manager->RestoreAds();
    h.Step();
    EXPECT_TRUE(h.Log().Contains("OpenAppAd already loaded. Request APP_OPEN_AD cancelled"));
    EXPECT_EQ(Creates(AdFormat::APP_OPEN_AD), 1);

    utc += std::chrono::minutes(90);  // five hours since it loaded
    // `now` is not moved, so dropping the old ad and asking for the new one both happen in this
    // one frame.
    h.Step();
    EXPECT_TRUE(h.Log().Contains("5 passed since last APP_OPEN_AD loaded. Destroying APP_OPEN_AD"));
    EXPECT_FALSE(adapter->loaded[Slot(AdFormat::APP_OPEN_AD)]);
    EXPECT_EQ(Creates(AdFormat::APP_OPEN_AD), 2);
    ExpectInOrder({"5 passed since last APP_OPEN_AD loaded", "Requesting new APP_OPEN_AD..."});
}

TEST_F(Scheduling, NoAdsPhaseKeepsRewardedFormatsLoadedAfterEachClose) {
    AdsConfiguration config;
    config.TimeNoAds = 100000;
    now = 1.0;
    StartWith({AdFormat::INTERSTITIAL, AdFormat::REWARDED, AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD},
              {AD_FORMATS.begin(), AD_FORMATS.end()}, config);
    ASSERT_EQ(manager->CurrentAdPhase(), AdPhase::NO_ADS);
    for (int round = 1; round <= 3; ++round) {
        h.Step();
        // The rewarded answer has to come first: it releases the rewarded interstitial request
        // that the next line answers.
        Load(AdFormat::REWARDED);
        Load(AdFormat::REWARDED_INTERSTITIAL);
        manager->ShowRewarded();
        manager->ShowRewardedInterstitial();
        Close(AdFormat::REWARDED);
        Close(AdFormat::REWARDED_INTERSTITIAL);
        *now += 6;
    }
    h.Step();
    // Three rounds give three creates and the last frame gives the fourth. The rewarded
    // interstitial is left out of the count because its fourth request still waits behind the
    // unanswered rewarded one.
    EXPECT_EQ(Creates(AdFormat::REWARDED), 4);
    EXPECT_EQ(Creates(AdFormat::INTERSTITIAL) + Creates(AdFormat::APP_OPEN_AD) + Creates(AdFormat::NATIVE_AD), 0);
}
