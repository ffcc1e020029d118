/*
 * Answers the calls that would need the Playgap SDK with a line through AdapterLog and nothing
 * else, so no ad opens and no reward is handed out. SystemShow passes formats other than
 * interstitial and rewarded to the base class.
 */
#include "ads/adapters/PlaygapAdsNetwork.h"

#include "ads/AdsManager.h"
#include "ads/adapters/AdapterLog.h"
#include "platform/core/Log.h"

namespace Quillfen {

void PlaygapAdsNetwork::InitializeSDK() { AdapterLog("Can't initialize " + ToString(NetworkName()) + " SDK, add ADS_PLAYGAP scipting symbol in ProjectSettings."); }

// IsAdLoaded answers true for these same two formats, so a caller that checks it first still ends
// here.
void PlaygapAdsNetwork::SystemShow(AdFormat format) {
    if (format == AdFormat::INTERSTITIAL)
        AdapterLog("Can't call [" + ToString(NetworkName()) + ".SystemShowInterstitial], add ADS_PLAYGAP scipting symbol in ProjectSettings.");
    else if (format == AdFormat::REWARDED)
        AdapterLog("Can't call [" + ToString(NetworkName()) + ".SystemShowRewarded], add ADS_PLAYGAP scipting symbol in ProjectSettings.");
    else
        AdsNetwork::SystemShow(format);
}

void PlaygapAdsNetwork::ClaimRewards() { AdapterLog("Can't call [" + ToString(NetworkName()) + ".ClaimRewards], add ADS_PLAYGAP scipting symbol in ProjectSettings."); }

}  // namespace Quillfen
