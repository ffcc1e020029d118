#pragma once
// Ad networks for tests: one that serves every format and never fills (ad requests are refused
// with their "not loaded" lines), and one whose interstitial is always loaded (unless a test
// unloads it) and whose show waits for the test to close it, or fails half a second later.
#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"

namespace Testing {

class NoFillAdapter : public Quillfen::AdsNetwork {
public:
    Quillfen::AdsNetworkType NetworkName() const override { return Quillfen::AdsNetworkType::ADMOB; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override {}
    void SetTestIds() override {}
    void InitializeSDK() override { OnSDKInitializedEvent(); }
    bool HasBannerAd() const override { return true; }
    bool HasInterstitialAd() const override { return true; }
    bool HasRewardedAd() const override { return true; }
    bool HasRewardedInterstitialAd() const override { return true; }
    bool HasAppOpenAd() const override { return true; }
    bool HasNativeAd() const override { return true; }
    void SystemCreate(Quillfen::AdFormat) override {}

protected:
    void DestroyAllAdFormats() override {}
};

class AlwaysLoadedInterstitial : public NoFillAdapter {
public:
    bool IsAdLoaded(Quillfen::AdFormat f) const override { return f == Quillfen::AdFormat::INTERSTITIAL && loaded; }
    void SystemShow(Quillfen::AdFormat) override {
        ++shows;
        if (failShow) Invoke("fail", 0.5f, [] { Quillfen::AdsManager::Instance->InterstitialOnFailedToShowEvent({}); });
    }
    bool loaded = true;
    bool failShow = false;
    int shows = 0;
};

}  // namespace Testing
