#include "ads/AdsManager.h"

#include <cmath>

#include "ads/AdsNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"

namespace Quillfen {

namespace {
float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }
}  // namespace

AdsManager::AdsManager() { m_networkTypes.fill(AdsNetworkType::ADMOB); }

void AdsManager::Configure(const AdsManagerSettings& settings) {
    m_settings = settings;
    m_lastRequestTime.fill(-m_settings.m_timeBetweenAdRequests);
}

void AdsManager::Log(const std::string& text, AdFormat context, bool showEngineLog) {
    if (showEngineLog) Engine::Log::Info(text);
    if (OnLogSent.HasSubscribers()) OnLogSent.Invoke(text, context);
}

bool AdsManager::IsUsingAdFormat(AdFormat format) const { return GetAdsNetworkType(format) != AdsNetworkType::NONE; }

AdsNetworkType AdsManager::GetAdsNetworkType(AdFormat format) const {
    int i = FormatIndex(format);
    return i < 0 ? AdsNetworkType::NONE : m_networkTypes[static_cast<size_t>(i)];
}

AdsNetwork* AdsManager::AdapterFor(AdFormat format) const {
    auto it = m_adapters.find(GetAdsNetworkType(format));
    return it == m_adapters.end() ? nullptr : it->second;
}

// ---- banners ----

void AdsManager::ShowBanner(bool collapsible) {
    if (is_ad_removed) return;
    if (!IsUsingAdFormat(AdFormat::BANNER)) {
        Log("Not using banners. Show banner cancelled", AdFormat::BANNER);
        return;
    }
    m_hasToShowBanner = true;
    Log("Banner ENABLED", AdFormat::BANNER);
    if (!IsInitialized() || m_currentAdPhase == AdPhase::NO_ADS) return;
    m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
    AdsNetwork* adapter = AdapterFor(AdFormat::BANNER);
    if (!adapter || !adapter->IsBannerAdLoaded()) {
        RequestAd(AdFormat::BANNER);
        return;
    }
    if (ShowingFlag(AdFormat::BANNER)) return;
    Showing(AdFormat::BANNER) = true;
    adapter->SystemShowBanner();
    if (OnBannerShown.HasSubscribers()) OnBannerShown.Invoke();
}

void AdsManager::HideBanner() {
    if (is_ad_removed) return;
    if (!IsUsingAdFormat(AdFormat::BANNER)) {
        Log("Not using banners. Hide banner cancelled", AdFormat::BANNER);
        return;
    }
    m_hasToShowBanner = false;
    Log("Banner HIDDEN", AdFormat::BANNER);
    if (!IsInitialized() || m_currentAdPhase == AdPhase::NO_ADS) return;
    m_currentBanner = BannerType::NONE;
    if (AdsNetwork* adapter = AdapterFor(AdFormat::BANNER); adapter && adapter->IsBannerAdLoaded()) {
        Showing(AdFormat::BANNER) = false;
        adapter->SystemHideBanner();
    }
}

void AdsManager::DestroyBanner() {
    m_currentBanner = BannerType::NONE;
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed) return;
    m_hasToShowBanner = false;
    Log("Banner DISABLED", AdFormat::BANNER);
    if (!IsInitialized()) return;
    if (AdsNetwork* adapter = AdapterFor(AdFormat::BANNER); adapter && adapter->IsBannerAdLoaded()) {
        Showing(AdFormat::BANNER) = false;
        adapter->SystemDestroyBanner();
    }
}

bool AdsManager::IsBannerShowing() const { return ShowingFlag(AdFormat::BANNER); }
bool AdsManager::ShouldShowBanner() const { return IsUsingAdFormat(AdFormat::BANNER) && m_hasToShowBanner; }

float AdsManager::GetBannerHeight() const {
    if (!IsInitialized() || !IsUsingAdFormat(AdFormat::BANNER)) return 0;
    AdsNetwork* adapter = AdapterFor(AdFormat::BANNER);
    return adapter ? adapter->GetBannerHeight() : 0.f;
}

// ---- full-screen formats ----

bool AdsManager::IsInterstitialAdLoaded() const {
    AdsNetwork* a = AdapterFor(AdFormat::INTERSTITIAL);
    return IsInitialized() && IsUsingAdFormat(AdFormat::INTERSTITIAL) && a && a->IsInterstitialAdLoaded();
}
bool AdsManager::IsRewardedAdLoaded() const {
    AdsNetwork* a = AdapterFor(AdFormat::REWARDED);
    return IsInitialized() && IsUsingAdFormat(AdFormat::REWARDED) && a && a->IsRewardedAdLoaded();
}
bool AdsManager::IsRewardedInterstitialAdLoaded() const {
    AdsNetwork* a = AdapterFor(AdFormat::REWARDED_INTERSTITIAL);
    return IsInitialized() && IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL) && a && a->IsRewardedInterstitialAdLoaded();
}
bool AdsManager::IsAppOpenAdLoaded() const {
    AdsNetwork* a = AdapterFor(AdFormat::APP_OPEN_AD);
    return IsInitialized() && IsUsingAdFormat(AdFormat::APP_OPEN_AD) && a && a->IsAppOpenAdLoaded();
}
bool AdsManager::IsNativeAdLoaded() const {
    AdsNetwork* a = AdapterFor(AdFormat::NATIVE_AD);
    return IsInitialized() && IsUsingAdFormat(AdFormat::NATIVE_AD) && a && a->IsNativeAdLoaded();
}

bool AdsManager::FullScreenIntervalPassed() const {
    return !(m_adsConfig.TimeBetweenFullScreenAds >= Now() - m_lastTimeFullScreenAdShown);
}

bool AdsManager::WillInterstitialBeShown() const {
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed) return false;
    if (!FullScreenIntervalPassed()) return false;
    return IsInterstitialAdLoaded();
}

void AdsManager::ShowInterstitialAd() {
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed || !IsUsingAdFormat(AdFormat::INTERSTITIAL)) return;
    if (!FullScreenIntervalPassed()) {
        Log("Max interstitial interval has not been reached. Show interstitial cancelled", AdFormat::INTERSTITIAL);
        return;
    }
    if (ShowingFlag(AdFormat::INTERSTITIAL) || !IsInitialized()) return;
    AdsNetwork* adapter = AdapterFor(AdFormat::INTERSTITIAL);
    if (adapter && adapter->IsInterstitialAdLoaded()) {
        m_appPausedInternally = true;
        Log("Interstitial is loaded -> Showing interstitial...", AdFormat::INTERSTITIAL);
        Showing(AdFormat::INTERSTITIAL) = true;
        adapter->SystemShowInterstitial();
        return;
    }
    Log("Interstitial not loaded. Show interstitial cancelled", AdFormat::INTERSTITIAL);
}

void AdsManager::ShowRewarded(std::function<void()> callback) {
    m_rewardedCallback = std::move(callback);
    if (!IsUsingAdFormat(AdFormat::REWARDED) || ShowingFlag(AdFormat::REWARDED) || !IsInitialized()) return;
    AdsNetwork* adapter = AdapterFor(AdFormat::REWARDED);
    if (!adapter || !adapter->IsRewardedAdLoaded()) {
        Log("Rewarded ad not loaded. Show rewarded ad cancelled", AdFormat::REWARDED);
        return;
    }
    m_appPausedInternally = true;
    Log("Rewarded ad is loaded -> Showing rewarded ad...", AdFormat::REWARDED);
    Showing(AdFormat::REWARDED) = true;
    adapter->SystemShowRewarded();
}

void AdsManager::ShowRewardedInterstitial(std::function<void()> callback) {
    m_rewardedCallback = std::move(callback);
    const AdFormat f = AdFormat::REWARDED_INTERSTITIAL;
    if (!IsUsingAdFormat(f) || ShowingFlag(f) || !IsInitialized()) return;
    AdsNetwork* adapter = AdapterFor(f);
    if (!adapter || !adapter->IsRewardedInterstitialAdLoaded()) {
        Log("Rewarded Interstitial ad not loaded. Show rewarded interstitial ad cancelled", f);
        return;
    }
    m_appPausedInternally = true;
    Log("Rewarded Interstitial ad is loaded -> Showing rewarded interstitial ad...", f);
    Showing(f) = true;
    adapter->SystemShowRewardedInterstitial();
}

void AdsManager::OnApplicationPause(bool /*paused*/) {
    if (m_appJustLaunchedPause) {
        m_appJustLaunchedPause = false;
        return;
    }
    ++m_appClosedTimes;
    const int frequency = m_settings.m_appOpenAdFrequency;
    if (frequency != 0 && m_appClosedTimes % frequency == 0 && IsInitialized()) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    const AdFormat f = AdFormat::APP_OPEN_AD;
    if (is_ad_removed || !IsUsingAdFormat(f)) return;
    if (m_appPausedInternally) {
        Log("App paused internally/intentionally. Show AppOpenAd cancelled", f);
        m_appPausedInternally = false;
        return;
    }
    if (!IsInitialized() || m_currentAdPhase == AdPhase::NO_ADS || ShowingFlag(f)) return;
    AdsNetwork* adapter = AdapterFor(f);
    if (!adapter || !adapter->IsAppOpenAdLoaded()) {
        Log("AppOpenAd ad not loaded. Show AppOpenAd cancelled", f);
        return;
    }
    Log("AppOpenAd is loaded -> Showing AppOpenAd...", f);
    Showing(f) = true;
    adapter->SystemShowAppOpenAd();
}

// ---- removing ads ----

void AdsManager::RemoveAds() {
    if (is_ad_removed) {
        Log("[AdsManager.RemoveAds] Ads already removed.", AdFormat::NONE);
        return;
    }
    Log("Non on demand Ads disabled", AdFormat::NONE);
    is_ad_removed = true;
    struct Drop { AdFormat format; bool (AdsNetwork::*loaded)() const; void (AdsNetwork::*destroy)(); };
    const Drop drops[] = {
        {AdFormat::BANNER, &AdsNetwork::IsBannerAdLoaded, &AdsNetwork::SystemDestroyBanner},
        {AdFormat::INTERSTITIAL, &AdsNetwork::IsInterstitialAdLoaded, &AdsNetwork::SystemDestroyInterstitial},
        {AdFormat::APP_OPEN_AD, &AdsNetwork::IsAppOpenAdLoaded, &AdsNetwork::SystemDestroyAppOpenAd},
        {AdFormat::NATIVE_AD, &AdsNetwork::IsNativeAdLoaded, &AdsNetwork::SystemDestroyNativeAd},
    };
    for (const Drop& d : drops) {
        if (!IsUsingAdFormat(d.format)) continue;
        if (AdsNetwork* adapter = AdapterFor(d.format); adapter && (adapter->*d.loaded)()) (adapter->*d.destroy)();
        m_networkTypes[static_cast<size_t>(FormatIndex(d.format))] = AdsNetworkType::NONE;
    }
    if (OnAdsRemoved.HasSubscribers()) OnAdsRemoved.Invoke();
}

void AdsManager::RestoreAds() {
    is_ad_removed = false;
    SetAdNetworks(m_settings.m_adNetworksChoosen);
    if (IsUsingAdFormat(AdFormat::BANNER) && m_hasToShowBanner) ShowBanner(m_currentBanner == BannerType::COLLAPSIBLE);
}

// ---- revenue, debugger, device ----

void AdsManager::AdOnPaidEvent(const AdCallbackInfo& info, const AdRevenueData& data) {
    Log("[OnPaidEvent]:" + info.Display(), AdFormat::NONE);
    if (OnPaidEvent.HasSubscribers()) OnPaidEvent.Invoke(data);
}

void AdsManager::ShowDebugger() { Engine::Log::Warning("[AdsManager.ShowDebugger] this build has no ads debugger"); }
void AdsManager::HideDebugger() { m_debuggerActive = false; }

bool AdsManager::IsTablet() {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    const float dpi = Engine::Screen::dpi();
    if (dpi <= 0 || w <= 0 || h <= 0) return false;
    const float diagonal = std::sqrt(w * w + h * h) / dpi;
    const float ratio = std::max(w, h) / std::min(w, h);
    return diagonal > 6.5f && ratio < 2.0f;
}

void AdsManager::ClaimOfflineRewards() { Engine::Log::Error("[AdsManager.ClaimOfflineRewards] ADS_PLAYGAP not defined."); }

}  // namespace Quillfen
