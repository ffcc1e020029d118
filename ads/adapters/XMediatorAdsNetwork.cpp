/*
 * Logs a line where an SDK would start, and hands teardown to the base class.
 */
#include "ads/adapters/XMediatorAdsNetwork.h"

#include "ads/adapters/AdapterLog.h"

namespace Quillfen {

void XMediatorAdsNetwork::InitializeSDK() {
    AdapterLog("Can't initialize " + ToString(NetworkName()) + " SDK, add ADS_XMEDIATOR scipting symbol in ProjectSettings.");
}

void XMediatorAdsNetwork::DestroyAllAdFormats() {
    // The qualified calls run the base version even if SystemDestroy is overridden.
    AdsNetwork::SystemDestroy(AdFormat::BANNER);
    AdsNetwork::SystemDestroy(AdFormat::INTERSTITIAL);
    AdsNetwork::SystemDestroy(AdFormat::REWARDED);
}

}  // namespace Quillfen
