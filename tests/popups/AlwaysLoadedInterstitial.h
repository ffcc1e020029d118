#pragma once
// An ad network whose interstitial is always loaded (unless a test unloads it); a show waits for
// the test to close it or fail it through the ads manager.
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
    bool IsInterstitialAdLoaded() const override { return loaded; }
    void SystemShowInterstitial() override { ++shows; }
    void SystemCreateInterstitial() override {}
    bool loaded = true;
    int shows = 0;

protected:
    void DestroyAllAdFormats() override {}
};

}  // namespace Testing
