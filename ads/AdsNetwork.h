#pragma once
// Base of every ad network adapter: a component on the ads manager's object. The manager asks
// it which formats it supports, starts its SDK and drives each ad through the per-format
// create / show / hide / destroy operations and the loaded-queries below. Defaults refuse.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quillfen {

class AdsManager;

// What an app lays out for a native ad, and what the adapter hands back after loading.
struct NativeAdDisplayObjects {};
struct NativeAdResources {
    std::string headline, body, callToAction, advertiser;
};

class AdsNetwork : public Engine::Component {
public:
    AdsNetwork();
    ~AdsNetwork() override = default;

    Engine::Event<> OnSDKInitialized;

    virtual AdsNetworkType NetworkName() const = 0;
    virtual bool IsSDKActive() const = 0;
    virtual void SetIds() = 0;
    virtual void SetTestIds() = 0;
    virtual void InitializeSDK() = 0;

    bool IsSDKInitialized() const { return m_isSDKInitialized; }
    // Drops every ad object and every subscription, once the SDK is up.
    void ShutDown();
    // Banner height as a fraction of the screen height.
    float GetBannerHeight() const;
    // Whether this adapter serves `format` (table filled at creation, in format order).
    bool HasAd(AdFormat format) const;

    virtual bool HasBannerAd() const { return false; }
    virtual bool IsBannerAdLoaded() const { return false; }
    virtual void SystemShowBanner() { NotImplemented("ShowBanner"); }
    virtual void SystemHideBanner() { NotImplemented("HideBanner"); }
    virtual void SystemDestroyBanner() { NotImplemented("DestroyBanner"); }
    virtual void SystemCreateBanner() { NotImplemented("CreateBanner"); }

    virtual bool HasInterstitialAd() const { return false; }
    virtual bool IsInterstitialAdLoaded() const { return false; }
    virtual void SystemShowInterstitial() { NotImplemented("ShowInterstitial"); }
    virtual void SystemDestroyInterstitial() { NotImplemented("DestroyInterstitial"); }
    virtual void SystemCreateInterstitial() { NotImplemented("CreateInterstitial"); }

    virtual bool HasRewardedAd() const { return false; }
    virtual bool IsRewardedAdLoaded() const { return false; }
    virtual void SystemShowRewarded() { NotImplemented("ShowRewarded"); }
    virtual void SystemDestroyRewarded() { NotImplemented("DestroyRewarded"); }
    virtual void SystemCreateRewarded() { NotImplemented("CreateRewarded"); }

    virtual bool HasRewardedInterstitialAd() const { return false; }
    virtual bool IsRewardedInterstitialAdLoaded() const { return false; }
    virtual void SystemShowRewardedInterstitial() { NotImplemented("ShowRewardedInterstitial"); }
    virtual void SystemDestroyRewardedInterstitial() { NotImplemented("DestroyRewardedInterstitial"); }
    virtual void SystemCreateRewardedInterstitial() { NotImplemented("CreateRewardedInterstitial"); }

    virtual bool HasAppOpenAd() const { return false; }
    virtual bool IsAppOpenAdLoaded() const { return false; }
    virtual void SystemShowAppOpenAd() { NotImplemented("ShowAppOpenAd"); }
    virtual void SystemDestroyAppOpenAd() { NotImplemented("DestroyAppOpenAd"); }
    virtual void SystemCreateAppOpenAd() { NotImplemented("CreateAppOpenAd"); }

    virtual bool HasNativeAd() const { return false; }
    virtual bool IsNativeAdLoaded() const { return false; }
    virtual void SystemDestroyNativeAd() { NotImplemented("DestroyNativeAd"); }
    virtual void SystemCreateNativeAd() { NotImplemented("CreateNativeAd"); }
    virtual void RegisterNativeAdResources(const NativeAdDisplayObjects& /*objectsToRegister*/) { NotImplemented("RegisterNativeAdResources"); }
    virtual std::shared_ptr<NativeAdResources> RetrieveNativeAdResources() {
        NotImplemented("RetrieveNativeAdResources");
        return nullptr;
    }

protected:
    virtual void DestroyAllAdFormats() = 0;
    virtual void OnSDKInitializedEvent();
    virtual void UnsubscribeAllEvents() { OnSDKInitialized.Clear(); }
    virtual int GetDP() const { return 0; }

    bool m_isSDKInitialized = false;
    std::array<std::function<bool()>, AD_FORMAT_COUNT> m_hasAdFn;
    // Per-format loaded-queries; kept for adapters that want a table, not read by the manager.
    std::array<std::function<bool()>, AD_FORMAT_COUNT> m_isAdLoaded;

private:
    void NotImplemented(const char* operation) const;
};

}  // namespace Quillfen
