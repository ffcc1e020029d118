#pragma once
// An ad network whose interstitial is always loaded (unless a test unloads it); a show waits for
// the test to close it through the ads manager, or reports a failure half a second later.
#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"

namespace Testing {

class AlwaysLoadedInterstitial : public Quillfen::AdsNetwork {
public:
    Quillfen::AdsNetworkType NetworkName() const override { return Quillfen::AdsNetworkType::ADMOB; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override {}
    void SetTestIds() override {}
    void InitializeSDK() override { OnSDKInitializedEvent(); }
    bool HasInterstitialAd() const override { return true; }
    bool IsAdLoaded(Quillfen::AdFormat f) const override { return f == Quillfen::AdFormat::INTERSTITIAL && loaded; }
    void SystemCreate(Quillfen::AdFormat) override {}
    void SystemShow(Quillfen::AdFormat) override {
        ++shows;
        if (failShow) Invoke("fail", 0.5f, [] { Quillfen::AdsManager::Instance->InterstitialOnFailedToShowEvent({}); });
    }
    bool loaded = true;
    bool failShow = false;
    int shows = 0;

protected:
    void DestroyAllAdFormats() override {}
};

}  // namespace Testing
