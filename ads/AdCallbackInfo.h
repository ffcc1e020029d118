#pragma once
// The records an adapter hands to the ads manager: one per SDK callback, and one per paid
// impression.
#include <optional>
#include <string>

#include "ads/AdTypes.h"

namespace Quillfen {

struct AdCallbackInfo {
    AdsNetworkType type = AdsNetworkType::NONE;
    std::optional<std::string> adUnitId;
    std::optional<std::string> error;

    // Tab-and-newline separated text for log lines: network, unit id ("null" when absent),
    // and the error only when there is one.
    std::string Display() const;
};

struct AdRevenueData {
    std::string platform;
    std::string currency;
    double revenue = 0;
    std::string networkName;
    std::string type;
    std::string unitId;
    std::string unitName;
    std::string impressionId;
    std::string placementName;
};

// Ad unit identifiers of one platform; adapters may keep their ids in these.
struct AdIdPlatformData {
    std::string appId, banner, bannerMedium, bannerHigh, interstitial, interstitialMedium, interstitialHigh, rewarded,
        appOpenAd, rewardedInterstitial, native, ironsource;
};

struct AdIdData {
    AdIdPlatformData android;
    AdIdPlatformData ios;
};

}  // namespace Quillfen
