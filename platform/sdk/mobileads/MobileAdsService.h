#pragma once
// Inside the mobile ads SDK stand-in: its state, the behaviour of each format, and the way every
// request is answered and recorded. Not for callers of the SDK.
#include <optional>
#include <string>

#include "platform/sdk/common/TestAds.h"
#include "platform/sdk/mobileads/MobileAds.h"

namespace Engine::MobileAds::Detail {

inline constexpr const char* SECTION = "mobileAds";

// "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen".
Sdk::TestAdBehaviour BehaviourOf(const char* format);

// Records the request and decides its answer: an error, or nothing for a filled load.
std::optional<LoadAdError> Answer(const char* format, const std::string& adUnitId, const AdRequest& request, const Sdk::TestAdBehaviour& b);

// Counts one load answer handed to a caller.
void LoadAnswered();

// A new response of the SDK (a fresh id each time).
ResponseInfo NewResponse(const char* format);

}  // namespace Engine::MobileAds::Detail
