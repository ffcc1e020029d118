#pragma once
// The adapter over the LevelPlay mediation SDK: banners, interstitials and rewarded videos,
// which the SDK keeps inside itself. "is_child_directed" goes to the SDK's metadata before it
// starts. Each create leaves exactly one subscription of each of the format's handlers, and each
// SDK event (raised on the main thread by the SDK) becomes the matching ads manager handler.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsNetwork.h"
#include "platform/core/Event.h"
#include "platform/sdk/levelplay/LevelPlay.h"

namespace Quillfen {

struct AdCallbackInfo;

class LevelPlayAdsNetwork : public AdsNetwork {
public:
    struct Settings {
        std::string m_appKey_android;
        Engine::LevelPlay::BannerPosition m_bannerPosition = Engine::LevelPlay::BannerPosition::BOTTOM;
        // None: the smart size, which follows the screen.
        std::optional<Engine::LevelPlay::BannerSize> m_bannerSize{};
    };

    LevelPlayAdsNetwork();
    explicit LevelPlayAdsNetwork(Settings settings);
    ~LevelPlayAdsNetwork() override;

    AdsNetworkType NetworkName() const override { return m_networkName; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override { m_appKey = m_appKey_android; }
    // The network has no separate test key.
    void SetTestIds() override { SetIds(); }
    void InitializeSDK() override;

    bool HasBannerAd() const override { return true; }
    bool HasInterstitialAd() const override { return true; }
    bool HasRewardedAd() const override { return true; }

    bool IsAdLoaded(AdFormat format) const override;
    void SystemCreate(AdFormat format) override;
    void SystemShow(AdFormat format) override;
    void SystemDestroy(AdFormat format) override;
    void SystemHideBanner() override;
    // Banner height in density-independent pixels.
    int GetDP() const override;

    const std::string& AppKey() const { return m_appKey; }

protected:
    void DestroyAllAdFormats() override;
    void OnSDKInitializedEvent() override;
    void UnsubscribeAllEvents() override;

private:
    using Handler = void (AdsManager::*)(const AdCallbackInfo&);
    void SubscribeBanner();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    using Unsubscribers = std::vector<std::function<void()>>;
    // Subscribes `handler` (bound to this adapter) and keeps the way to take it off in `list`.
    template <class... Args, class F>
    void On(Engine::Event<Args...>& event, Unsubscribers& list, F handler) {
        const Engine::SubscriptionId id = event.Subscribe(*this, std::move(handler));
        list.push_back([&event, id] { event.Unsubscribe(id); });
    }
    static void Unsubscribe(Unsubscribers& list);
    void AdOnPaidEvent(const Engine::LevelPlay::ImpressionData& impressionData);
    // The manager's handler with a record of this network.
    void Call(Handler handler, std::optional<std::string> adUnitId, std::optional<std::string> error = std::nullopt) const;

    std::string m_appKey_android;
    std::string m_appKey;
    Engine::LevelPlay::BannerPosition m_bannerPosition = Engine::LevelPlay::BannerPosition::BOTTOM;
    std::optional<Engine::LevelPlay::BannerSize> m_bannerSize;
    bool m_isBannerLoaded = false;
    AdsNetworkType m_networkName = AdsNetworkType::LEVELPLAY;

    Unsubscribers m_bannerSubscriptions, m_interstitialSubscriptions, m_rewardedSubscriptions, m_sdkSubscriptions;
};

}  // namespace Quillfen
