#pragma once
// A started manager with one fake adapter serving every format, a UTC clock and (when a test
// sets it) a real-time clock the test moves by hand, and the adapter's answers by format.
#include <algorithm>
#include <chrono>
#include <optional>

#include "tests/ads/AdsFixture.h"

namespace AdsTest {

struct AdsShowBase : AdsTestBase {
    using AdFormat = Quillfen::AdFormat;
    FakeAdapter* adapter = nullptr;
    Quillfen::AdCallbackInfo info{Quillfen::AdsNetworkType::ADMOB, std::string("unit"), std::nullopt};
    std::chrono::system_clock::time_point utc = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    // When set, the manager's real-time clock reads this instead of the engine's.
    std::optional<double> now;

    void StartWith(std::initializer_list<AdFormat> formats, std::set<AdFormat> served = {Quillfen::AD_FORMATS.begin(), Quillfen::AD_FORMATS.end()},
                   const Quillfen::AdsConfiguration& config = {}) {
        adapter = &AddAdapter(Quillfen::AdsNetworkType::ADMOB, std::move(served));
        Make(UsingFormats(formats));
        manager->SetAdsConfiguration(config);
        manager->SetUtcClock([this] { return utc; });
        manager->SetRealClock([this] { return now ? *now : Engine::Time::unscaledTimeAsDouble(); });
        Start();
        ASSERT_TRUE(manager->IsInitialized());
    }
    int Creates(AdFormat f) const { return static_cast<int>(std::count(adapter->creates.begin(), adapter->creates.end(), f)); }
    int Shows(AdFormat f) const { return adapter->shows[Quillfen::Slot(f)]; }

    // The adapter holds an ad of the format and says so.
    void Load(AdFormat f) {
        adapter->loaded[Quillfen::Slot(f)] = true;
        switch (f) {
            case AdFormat::BANNER: manager->BannerOnLoadedEvent(info); break;
            case AdFormat::INTERSTITIAL: manager->InterstitialOnLoadedEvent(info); break;
            case AdFormat::REWARDED: manager->RewardedOnLoadedEvent(info); break;
            case AdFormat::REWARDED_INTERSTITIAL: manager->RewardedInterstitialOnLoadedEvent(info); break;
            case AdFormat::APP_OPEN_AD: manager->AppOpenAdOnLoadedEvent(info); break;
            case AdFormat::NATIVE_AD: manager->NativeAdOnLoadedEvent(info); break;
            default: break;
        }
    }
    void FailToLoad(AdFormat f) {
        switch (f) {
            case AdFormat::BANNER: manager->BannerOnLoadFailedEvent(info); break;
            case AdFormat::INTERSTITIAL: manager->InterstitialOnLoadFailed(info); break;
            case AdFormat::REWARDED: manager->RewardedOnFailedToLoadEvent(info); break;
            case AdFormat::REWARDED_INTERSTITIAL: manager->RewardedInterstitialOnFailedToLoadEvent(info); break;
            case AdFormat::APP_OPEN_AD: manager->AppOpenAdOnFailedToLoadEvent(info); break;
            case AdFormat::NATIVE_AD: manager->NativeAdOnFailedToLoadEvent(info); break;
            default: break;
        }
    }
    // The ad on screen was closed: the SDK has spent it.
    void Close(AdFormat f) {
        adapter->loaded[Quillfen::Slot(f)] = false;
        switch (f) {
            case AdFormat::INTERSTITIAL: manager->InterstitialOnClosedEvent(info); break;
            case AdFormat::REWARDED: manager->RewardedOnClosedEvent(info); break;
            case AdFormat::REWARDED_INTERSTITIAL: manager->RewardedInterstitialOnClosedEvent(info); break;
            case AdFormat::APP_OPEN_AD: manager->AppOpenAdOnClosedEvent(info); break;
            case AdFormat::NATIVE_AD: manager->NativeAdOnClosedEvent(info); break;
            default: break;
        }
    }
};

}  // namespace AdsTest
