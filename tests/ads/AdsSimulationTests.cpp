// The ads manager over simulated days with a random network: what must always hold does, and
// every format gets shown.
#include <gtest/gtest.h>

#include "tests/ads/AdsSimulation.h"

using namespace Quillfen;

TEST(AdsSimulation, ThreeDaysOfPlayKeepEveryRuleOnEveryFrame) {
    for (uint64_t seed : {1u, 2u}) {
        AdsSim::Options o;
        o.seed = seed;
        o.days = 3;
        o.frameSeconds = 0.25;
        const AdsSim::Report r = AdsSim::Run(o);
        SCOPED_TRACE(r.Summary());
        EXPECT_TRUE(r.initialized);
        EXPECT_EQ(r.violationCount, 0);
        EXPECT_GT(r.sessions, 5);
        for (AdFormat f : AD_FORMATS) EXPECT_GT(r.Impressions(f), 0) << ToString(f);
        // A new player starts without banners, interstitials or app-open ads; rewarded ads are served.
        EXPECT_EQ(r.impressions[Slot(AdFormat::INTERSTITIAL)][0], 0);
        EXPECT_EQ(r.impressions[Slot(AdFormat::BANNER)][0], 0);
        EXPECT_GT(r.impressions[Slot(AdFormat::INTERSTITIAL)][3], 0);
    }
}
