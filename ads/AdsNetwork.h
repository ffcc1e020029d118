#pragma once
// Base of every ad network adapter: a component on the ads manager's object. The manager asks
// it which formats it supports, starts its SDK and drives each ad through create / show /
// destroy and the loaded-query, each taking the format. An adapter overrides those four once
// and switches on the format; the per-format names (SystemCreateBanner, IsRewardedAdLoaded...)
// forward to them, so callers and the default refusal lines read as the contract names them.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdTypes.h"
#include "ads/native/NativeAdResources.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quillfen {

class AdsManager;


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

    // Which formats the adapter serves.
    virtual bool HasBannerAd() const { return false; }
    virtual bool HasInterstitialAd() const { return false; }
    virtual bool HasRewardedAd() const { return false; }
    virtual bool HasRewardedInterstitialAd() const { return false; }
    virtual bool HasAppOpenAd() const { return false; }
    virtual bool HasNativeAd() const { return false; }

    // The per-format operations. Defaults: nothing loaded; the others write
    // "<NETWORK> does not implement <Operation><Format>" to the error log.
    virtual bool IsAdLoaded(AdFormat /*format*/) const { return false; }
    virtual void SystemCreate(AdFormat format) { NotImplemented("Create", format); }
    virtual void SystemShow(AdFormat format) { NotImplemented("Show", format); }
    virtual void SystemDestroy(AdFormat format) { NotImplemented("Destroy", format); }
    // Banners can also be hidden and kept loaded.
    virtual void SystemHideBanner() { NotImplemented("Hide", AdFormat::BANNER); }

    bool IsBannerAdLoaded() const { return IsAdLoaded(AdFormat::BANNER); }
    void SystemShowBanner() { SystemShow(AdFormat::BANNER); }
    void SystemDestroyBanner() { SystemDestroy(AdFormat::BANNER); }
    void SystemCreateBanner() { SystemCreate(AdFormat::BANNER); }

    bool IsInterstitialAdLoaded() const { return IsAdLoaded(AdFormat::INTERSTITIAL); }
    void SystemShowInterstitial() { SystemShow(AdFormat::INTERSTITIAL); }
    void SystemDestroyInterstitial() { SystemDestroy(AdFormat::INTERSTITIAL); }
    void SystemCreateInterstitial() { SystemCreate(AdFormat::INTERSTITIAL); }

    bool IsRewardedAdLoaded() const { return IsAdLoaded(AdFormat::REWARDED); }
    void SystemShowRewarded() { SystemShow(AdFormat::REWARDED); }
    void SystemDestroyRewarded() { SystemDestroy(AdFormat::REWARDED); }
    void SystemCreateRewarded() { SystemCreate(AdFormat::REWARDED); }

    bool IsRewardedInterstitialAdLoaded() const { return IsAdLoaded(AdFormat::REWARDED_INTERSTITIAL); }
    void SystemShowRewardedInterstitial() { SystemShow(AdFormat::REWARDED_INTERSTITIAL); }
    void SystemDestroyRewardedInterstitial() { SystemDestroy(AdFormat::REWARDED_INTERSTITIAL); }
    void SystemCreateRewardedInterstitial() { SystemCreate(AdFormat::REWARDED_INTERSTITIAL); }

    bool IsAppOpenAdLoaded() const { return IsAdLoaded(AdFormat::APP_OPEN_AD); }
    void SystemShowAppOpenAd() { SystemShow(AdFormat::APP_OPEN_AD); }
    void SystemDestroyAppOpenAd() { SystemDestroy(AdFormat::APP_OPEN_AD); }
    void SystemCreateAppOpenAd() { SystemCreate(AdFormat::APP_OPEN_AD); }

    // Native ads have no show: the app lays them out itself.
    bool IsNativeAdLoaded() const { return IsAdLoaded(AdFormat::NATIVE_AD); }
    void SystemDestroyNativeAd() { SystemDestroy(AdFormat::NATIVE_AD); }
    void SystemCreateNativeAd() { SystemCreate(AdFormat::NATIVE_AD); }
    virtual void RegisterNativeAdResources(const NativeAdDisplayObjects& /*objectsToRegister*/) {
        NotImplemented("RegisterNativeAdResources");
    }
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
    void NotImplemented(const std::string& operation) const;
    void NotImplemented(const char* operation, AdFormat format) const { NotImplemented(operation + std::string(FormatOperationName(format))); }
};

}  // namespace Quillfen
