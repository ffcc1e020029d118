#pragma once
// The Playgap adapter (ads that can also be watched offline, rewards claimed later). This build
// has no Playgap SDK: the adapter reports itself inactive, so the ads manager never registers
// it, and what would need the SDK only writes a line naming the missing build symbol.
#include <map>
#include <string>
#include <vector>

#include "ads/AdsNetwork.h"

namespace Quillfen {

class PlaygapAdsNetwork : public AdsNetwork {
public:
    // What the scene sets; the test key comes from the account settings.
    struct Settings {
        std::string m_appKey;
        std::string m_testAppKey;
    };

    PlaygapAdsNetwork() = default;
    explicit PlaygapAdsNetwork(Settings settings) : m_appKey(std::move(settings.m_appKey)), m_testAppKey(std::move(settings.m_testAppKey)) {}

    AdsNetworkType NetworkName() const override { return AdsNetworkType::PLAYGAP; }
    bool IsSDKActive() const override { return false; }
    void SetIds() override { m_currentAppKey = m_appKey; }
    void SetTestIds() override { m_currentAppKey = m_testAppKey; }
    void InitializeSDK() override;

    bool HasInterstitialAd() const override { return true; }
    bool HasRewardedAd() const override { return true; }
    bool IsAdLoaded(AdFormat format) const override { return format == AdFormat::INTERSTITIAL || format == AdFormat::REWARDED; }
    void SystemShow(AdFormat format) override;

    void ClaimRewards();

    const std::string& CurrentAppKey() const { return m_currentAppKey; }
    const std::string& TestAppKey() const { return m_testAppKey; }

protected:
    void DestroyAllAdFormats() override { m_cachedAdUnitIds.clear(); }

private:

    std::string m_appKey;
    std::string m_currentAppKey;
    std::string m_testAppKey;
    std::map<AdFormat, std::vector<std::string>> m_cachedAdUnitIds;
};

}  // namespace Quillfen
