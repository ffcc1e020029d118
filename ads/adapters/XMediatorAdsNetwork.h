#pragma once
// The XMediator adapter. This build has no XMediator SDK: the adapter reports itself inactive,
// so the ads manager never registers it; starting it only writes a line naming the missing
// build symbol.
#include <string>

#include "ads/AdsNetwork.h"

namespace Quillfen {

class XMediatorAdsNetwork : public AdsNetwork {
public:
    struct XMediatorAdIds {
        std::string appKey, banner, interstitial, rewarded;
    };
    // What the scene sets; the test ids come from the account settings.
    struct Settings {
        XMediatorAdIds adIds;
        XMediatorAdIds test_adIds;
    };

    XMediatorAdsNetwork() = default;
    explicit XMediatorAdsNetwork(Settings settings) : adIds(std::move(settings.adIds)), test_adIds(std::move(settings.test_adIds)) {}

    AdsNetworkType NetworkName() const override { return AdsNetworkType::X3M; }
    bool IsSDKActive() const override { return false; }
    void SetIds() override { current_adIds = adIds; }
    void SetTestIds() override { current_adIds = test_adIds; }
    void InitializeSDK() override;

    const XMediatorAdIds& CurrentIds() const { return current_adIds; }
    // Destroys every format (here: the base's refusal lines for banner, interstitial, rewarded).
    void DestroyAll() { DestroyAllAdFormats(); }

protected:
    void DestroyAllAdFormats() override;
    void UnsubscribeAllEvents() override { OnSDKInitialized.Clear(); }

private:
    XMediatorAdIds adIds;
    XMediatorAdIds current_adIds;
    XMediatorAdIds test_adIds;
};

}  // namespace Quillfen
