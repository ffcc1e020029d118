/*
 * Answers the ads manager from plain public fields that a test reads and writes directly, so no
 * real network is involved. Requests coming in through the AdsNetwork interface raise counters or
 * join a list. A create request leaves the loaded flags alone: the test sets the flag and tells
 * the manager about the load itself, and so decides when a fill arrives, if at all. A show raises
 * no event either, so closing an ad is also left to the test.
 */
#pragma once
// An ad network adapter for tests: it serves the formats it is told to, holds an ad of a format
// when a test says so, reports its SDK ready at once or when a test says, and counts what the
// manager asks of it.
#include <array>
#include <set>
#include <vector>

#include "ads/AdsNetwork.h"

namespace AdsTest {

class FakeAdapter : public Quillfen::AdsNetwork {
public:
    using AdFormat = Quillfen::AdFormat;

    // With both arguments defaulted this also serves as the default constructor, giving an adapter
    // that serves all the formats listed.
    explicit FakeAdapter(Quillfen::AdsNetworkType network = Quillfen::AdsNetworkType::ADMOB,
                         std::set<AdFormat> formats = {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                                                       AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD})
        : _network(network), _formats(std::move(formats)) {}

    Quillfen::AdsNetworkType NetworkName() const override { return _network; }
    bool IsSDKActive() const override { return active; }
    void SetIds() override { ++setIds; }
    void SetTestIds() override { ++setTestIds; }
    // With readyAtOnce the ready event is raised inside this call, before it returns. Otherwise
    // the start stays pending until the test calls Ready.
    void InitializeSDK() override {
        ++sdkStarts;
        if (readyAtOnce) OnSDKInitializedEvent();
    }
    void Ready() { OnSDKInitializedEvent(); }

    bool HasBannerAd() const override { return Serves(AdFormat::BANNER); }
    bool HasInterstitialAd() const override { return Serves(AdFormat::INTERSTITIAL); }
    bool HasRewardedAd() const override { return Serves(AdFormat::REWARDED); }
    bool HasRewardedInterstitialAd() const override { return Serves(AdFormat::REWARDED_INTERSTITIAL); }
    bool HasAppOpenAd() const override { return Serves(AdFormat::APP_OPEN_AD); }
    bool HasNativeAd() const override { return Serves(AdFormat::NATIVE_AD); }

    bool IsAdLoaded(AdFormat f) const override { return loaded[Quillfen::Slot(f)]; }
    void SystemCreate(AdFormat f) override { creates.push_back(f); }
    void SystemShow(AdFormat f) override { ++shows[Quillfen::Slot(f)]; }
    // Destroying clears the flag, so the format counts as not loaded until a test sets it again.
    void SystemDestroy(AdFormat f) override { loaded[Quillfen::Slot(f)] = false; }
    void SystemHideBanner() override {}
    void RegisterNativeAdResources(const Quillfen::NativeAdDisplayObjects&) override { ++nativeRegistrations; }
    std::shared_ptr<Quillfen::NativeAdResources> RetrieveNativeAdResources() override { return nativeAd; }

    bool active = true, readyAtOnce = true;
    std::array<bool, Quillfen::AD_FORMAT_COUNT> loaded{};
    std::array<int, Quillfen::AD_FORMAT_COUNT> shows{};
    std::vector<AdFormat> creates;
    int setIds = 0, setTestIds = 0, sdkStarts = 0, nativeRegistrations = 0;
    // One shared record is handed out at every retrieval, and a test may replace it.
    std::shared_ptr<Quillfen::NativeAdResources> nativeAd = std::make_shared<Quillfen::NativeAdResources>(
        "Maker", "A body", "Install", "A headline", "Free", "Store", 4.5, nullptr, nullptr, std::vector<Quillfen::NativeAdTexture>{});

protected:
    void DestroyAllAdFormats() override {}

private:
    bool Serves(AdFormat f) const { return _formats.count(f) > 0; }
    Quillfen::AdsNetworkType _network;
    std::set<AdFormat> _formats;
};

}  // namespace AdsTest
