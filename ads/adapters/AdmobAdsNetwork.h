#pragma once
// The adapter over the mobile ads SDK (AdMob with its mediation): ids by revenue phase, the
// network's published test ids, a request configuration for a children's audience, requests
// built by RequestBuilder, standard and adaptive banners, and every format's ad object. Every
// SDK callback is handed to the SDK's main-thread executor first; there it becomes a call of
// the matching ads manager handler, unless the adapter or the manager is gone by then.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdsNetwork.h"
#include "platform/sdk/mobileads/MobileAds.h"

namespace Engine::MobileAds {
class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class AppOpenAd;
}  // namespace Engine::MobileAds

namespace Quillfen {

struct AdCallbackInfo;

class AdmobAdsNetwork : public AdsNetwork {
public:
    enum class BannerSize : int32_t { STANDARD = 0, ADAPTIVE = 1 };

    // The ad unit of each revenue phase: HIGH_CPM, MEDIUM_CPM, and every other phase.
    struct PhasesAdIds {
        std::string high, medium, normal;
    };
    struct AdmobIds {
        std::string appId;  // read by the SDK from its own settings, never here
        PhasesAdIds banner;
        PhasesAdIds interstitial;
        std::string rewarded, rewardedInterstitial, appOpenAd, native;
    };
    // What the scene sets.
    struct Settings {
        AdmobIds m_ids_android;
        BannerSize m_bannerSize = BannerSize::ADAPTIVE;
        Engine::MobileAds::AdPosition m_bannerPosition = Engine::MobileAds::AdPosition::Bottom;
    };
    // The network's published test ad units.
    static AdmobIds TestIds();

    AdmobAdsNetwork();
    explicit AdmobAdsNetwork(Settings settings);
    ~AdmobAdsNetwork() override;

    AdsNetworkType NetworkName() const override { return AdsNetworkType::ADMOB; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override { m_ids_current = m_ids_android; }
    void SetTestIds() override { m_ids_current = m_testAdroidIDs; }
    void InitializeSDK() override;

    bool HasBannerAd() const override { return true; }
    bool HasInterstitialAd() const override { return true; }
    bool HasRewardedAd() const override { return true; }
    bool HasRewardedInterstitialAd() const override { return true; }
    bool HasAppOpenAd() const override { return true; }
    bool HasNativeAd() const override { return true; }

    bool IsAdLoaded(AdFormat format) const override;
    void SystemCreate(AdFormat format) override;
    void SystemShow(AdFormat format) override;
    void SystemDestroy(AdFormat format) override;
    void SystemHideBanner() override;
    void RegisterNativeAdResources(const NativeAdDisplayObjects& objectsToRegister) override;
    std::shared_ptr<NativeAdResources> RetrieveNativeAdResources() override;

    // What tests read.
    const AdmobIds& CurrentIds() const { return m_ids_current; }
    const Engine::MobileAds::BannerView* BannerAd() const { return m_bannerAd.get(); }
    const Engine::MobileAds::FullScreenAd* FullScreenAdOf(AdFormat format) const;
    // Banner height in density-independent pixels.
    int GetDP() const override;

protected:
    void DestroyAllAdFormats() override;

private:
    using Handler = void (AdsManager::*)(const AdCallbackInfo&);

    Engine::MobileAds::AdRequest RequestBuilder(bool collapsibleBanner) const;
    std::string SelectAdIdFromCurrentPhase(const PhasesAdIds& ids) const;
    Engine::MobileAds::AdSize GetBannerSize() const;
    using AdsNetwork::OnSDKInitializedEvent;
    void OnSDKInitializedEvent(const Engine::MobileAds::InitializationStatus& initStatus);

    void CreateBanner();
    void DestroyBannerView();
    template <class Ad>
    void LoadFullScreen(AdFormat format, std::shared_ptr<Ad> AdmobAdsNetwork::*field, const std::string& adUnitId);
    void SubscribeFullScreen(Engine::MobileAds::FullScreenAd& ad, AdFormat format);
    Engine::MobileAds::FullScreenAd* AdOf(AdFormat format) const;
    void CreateNativeAd();

    // Runs `work` on the main thread during a later frame, only while this adapter and the ads
    // manager both live.
    void OnMainThread(std::function<void(AdmobAdsNetwork&, AdsManager&)> work);
    // Calls `handler` with a record of this network, the current ad's response id of `format`
    // (when `withResponseId`) and `error`.
    void Report(AdFormat format, Handler handler, bool withResponseId, std::optional<std::string> error = std::nullopt);
    void ReportPaid(AdFormat format, const Engine::MobileAds::AdValue& value);
    std::optional<Engine::MobileAds::ResponseInfo> ResponseOf(AdFormat format) const;
    std::optional<std::string> ResponseIdOf(AdFormat format) const;

    AdmobIds m_ids_android;
    AdmobIds m_ids_current;
    BannerSize m_bannerSize = BannerSize::ADAPTIVE;
    Engine::MobileAds::AdPosition m_bannerPosition = Engine::MobileAds::AdPosition::Bottom;
    AdmobIds m_testAdroidIDs = TestIds();
    std::unique_ptr<Engine::MobileAds::BannerView> m_bannerAd;
    std::shared_ptr<Engine::MobileAds::InterstitialAd> m_interstitialAd;
    std::shared_ptr<Engine::MobileAds::RewardedAd> m_rewardedAd;
    std::shared_ptr<Engine::MobileAds::RewardedInterstitialAd> m_rewardedInterstitialAd;
    std::shared_ptr<Engine::MobileAds::AppOpenAd> m_appOpenAd;
};

}  // namespace Quillfen
