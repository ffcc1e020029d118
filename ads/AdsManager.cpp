/*
 * Implements the calls game code makes to show, hide, remove and restore ads. A call checks the
 * manager's state, looks up the network assigned to the format, finds that network's adapter and
 * hands the work to it. The per-format table carries the shared state: a network of NONE switches
 * a format off, and the showing flag, set just before the adapter is called, blocks a second show.
 * The internal-pause flag links the full-screen formats to the app-open ad, so that returning from
 * one ad does not bring up another.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsNetwork.h"
#include "ads/debugger/AdsDebugger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/sdk/consent/Consent.h"

namespace Quillfen {

AdsManager::AdsManager() = default;
AdsManager::AdsManager(const AdsManagerSettings& settings) { Configure(settings); }
AdsManager::~AdsManager() = default;

double AdsManager::RealNow() const { return m_realNow ? m_realNow() : Engine::Time::unscaledTimeAsDouble(); }

void AdsManager::Configure(const AdsManagerSettings& settings) {
    m_settings = settings;
    m_adsConfig = settings.adsConfiguration;
    // Dating the last request one interval before zero makes the full interval already elapsed at
    // clock zero: with 5 seconds, 0 - (-5) = 5.
    for (FormatState& f : m_formats) f.lastRequestTime = -m_settings.m_timeBetweenAdRequests;
}

void AdsManager::Log(const std::string& text, AdFormat context, bool showEngineLog) {
    // The flag silences only the engine log; subscribers of OnLogSent get the line either way.
    if (showEngineLog) Engine::Log::Info(text);
    if (OnLogSent.HasSubscribers()) OnLogSent.Invoke(text, context);
}

bool AdsManager::IsUsingAdFormat(AdFormat format) const { return GetAdsNetworkType(format) != AdsNetworkType::NONE; }

AdsNetworkType AdsManager::GetAdsNetworkType(AdFormat format) const {
    // The index is checked first because NONE is -1, which as an unsigned slot would read far
    // outside the table.
    return FormatIndex(format) < 0 ? AdsNetworkType::NONE : Format(format).network;
}

AdsNetwork* AdsManager::AdapterFor(AdFormat format) const {
    auto it = m_adapters.find(GetAdsNetworkType(format));
    return it == m_adapters.end() ? nullptr : it->second;
}

bool AdsManager::IsFormatLoaded(AdFormat format) const {
    if (!IsInitialized() || !IsUsingAdFormat(format)) return false;
    AdsNetwork* adapter = AdapterFor(format);
    return adapter && adapter->IsAdLoaded(format);
}

// ---- banners ----

void AdsManager::ShowBanner(bool collapsible) {
    if (is_ad_removed) return;
    if (!IsUsingAdFormat(AdFormat::BANNER)) {
        Log("Not using banners. Show banner cancelled", AdFormat::BANNER);
        return;
    }
    // The wish is recorded before the start-up and phase checks, so ShouldShowBanner reports it
    // even when nothing can be shown yet.
    m_hasToShowBanner = true;
    Log("Banner ENABLED", AdFormat::BANNER);
    if (!IsInitialized() || m_currentAdPhase == AdPhase::NO_ADS) return;
    // Set ahead of the loaded check, so currentBanner() already tells the wanted kind while the
    // request below is made.
    m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
    AdsNetwork* adapter = AdapterFor(AdFormat::BANNER);
    if (!adapter || !adapter->IsBannerAdLoaded()) {
        RequestBanner();
        return;
    }
    FormatState& banner = Format(AdFormat::BANNER);
    // A repeated call while the banner is up reaches neither the adapter nor the OnBannerShown
    // subscribers.
    if (banner.showing) return;
    banner.showing = true;
    adapter->SystemShowBanner();
    if (OnBannerShown.HasSubscribers()) OnBannerShown.Invoke();
}

void AdsManager::HideBanner() {
    if (is_ad_removed) return;
    if (!IsUsingAdFormat(AdFormat::BANNER)) {
        Log("Not using banners. Hide banner cancelled", AdFormat::BANNER);
        return;
    }
    // Cleared before the checks below, so hiding during start-up or NO_ADS still withdraws the
    // wish to show a banner.
    m_hasToShowBanner = false;
    Log("Banner HIDDEN", AdFormat::BANNER);
    if (!IsInitialized() || m_currentAdPhase == AdPhase::NO_ADS) return;
    m_currentBanner = BannerType::NONE;
    if (AdsNetwork* adapter = AdapterFor(AdFormat::BANNER); adapter && adapter->IsBannerAdLoaded()) {
        Format(AdFormat::BANNER).showing = false;
        adapter->SystemHideBanner();
    }
}

void AdsManager::DestroyBanner() {
    // Unlike HideBanner, this resets the banner kind even in NO_ADS or after RemoveAds, but in
    // those two cases it leaves the wish in m_hasToShowBanner as it was.
    m_currentBanner = BannerType::NONE;
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed) return;
    m_hasToShowBanner = false;
    Log("Banner DISABLED", AdFormat::BANNER);
    if (!IsInitialized()) return;
    if (AdsNetwork* adapter = AdapterFor(AdFormat::BANNER); adapter && adapter->IsBannerAdLoaded()) {
        Format(AdFormat::BANNER).showing = false;
        adapter->SystemDestroyBanner();
    }
}

bool AdsManager::IsBannerShowing() const { return Format(AdFormat::BANNER).showing; }
bool AdsManager::ShouldShowBanner() const { return IsUsingAdFormat(AdFormat::BANNER) && m_hasToShowBanner; }

float AdsManager::GetBannerHeight() const {
    if (!IsInitialized() || !IsUsingAdFormat(AdFormat::BANNER)) return 0;
    AdsNetwork* adapter = AdapterFor(AdFormat::BANNER);
    return adapter ? adapter->GetBannerHeight() : 0.f;
}

// ---- full-screen formats ----

bool AdsManager::FullScreenIntervalPassed() const {
    // The gap must be strictly longer than the setting: with 30, exactly 30 seconds is still
    // refused. The last show time starts at 0, so until it is first updated the gap is measured
    // from the clock's zero.
    return !(m_adsConfig.TimeBetweenFullScreenAds >= RealNow() - m_lastTimeFullScreenAdShown);
}

bool AdsManager::WillInterstitialBeShown() const {
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed) return false;
    if (!FullScreenIntervalPassed()) return false;
    return IsInterstitialAdLoaded();
}

void AdsManager::ShowInterstitialAd() {
    const AdFormat f = AdFormat::INTERSTITIAL;
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed || !IsUsingAdFormat(f)) return;
    if (!FullScreenIntervalPassed()) {
        Log("Max interstitial interval has not been reached. Show interstitial cancelled", f);
        return;
    }
    if (Format(f).showing || !IsInitialized()) return;
    AdsNetwork* adapter = AdapterFor(f);
    if (adapter && adapter->IsAdLoaded(f)) {
        // The ad's own screen can pause the app. This flag makes ShowAppOpenAd cancel once, so an
        // app-open ad does not follow the interstitial.
        m_appPausedInternally = true;
        Log("Interstitial is loaded -> Showing interstitial...", f);
        Format(f).showing = true;
        adapter->SystemShow(f);
        return;
    }
    Log("Interstitial not loaded. Show interstitial cancelled", f);
}

void AdsManager::ShowRewarded(std::function<void()> callback) {
    const AdFormat f = AdFormat::REWARDED;
    HoldRewardedCallback(std::move(callback), nullptr);
    // Rewarded ads are shown on demand, so NO_ADS, removed ads and the full-screen gap are not
    // tested here, unlike for interstitials.
    if (!IsUsingAdFormat(f) || Format(f).showing || !IsInitialized()) return;
    AdsNetwork* adapter = AdapterFor(f);
    if (!adapter || !adapter->IsAdLoaded(f)) {
        Log("Rewarded ad not loaded. Show rewarded ad cancelled", f);
        return;
    }
    m_appPausedInternally = true;
    Log("Rewarded ad is loaded -> Showing rewarded ad...", f);
    Format(f).showing = true;
    adapter->SystemShow(f);
}

void AdsManager::ShowRewarded(const Engine::Object& owner, std::function<void()> callback) {
    ShowRewarded(std::move(callback));
    // The overload above holds the callback without an owner, so it is taken back out of the
    // member and held again, this time tied to the owner. This must come after that call, which
    // would otherwise drop the owner.
    HoldRewardedCallback(std::move(m_rewardedCallback), &owner);
}

void AdsManager::ShowRewardedInterstitial(const Engine::Object& owner, std::function<void()> callback) {
    ShowRewardedInterstitial(std::move(callback));
    // Same second hold as in ShowRewarded: the owner has to be attached after the plain overload
    // has stored the callback.
    HoldRewardedCallback(std::move(m_rewardedCallback), &owner);
}

void AdsManager::ShowRewardedInterstitial(std::function<void()> callback) {
    const AdFormat f = AdFormat::REWARDED_INTERSTITIAL;
    HoldRewardedCallback(std::move(callback), nullptr);
    // As with rewarded ads, neither the phase, removed ads nor the full-screen gap stands in the
    // way.
    if (!IsUsingAdFormat(f) || Format(f).showing || !IsInitialized()) return;
    AdsNetwork* adapter = AdapterFor(f);
    if (!adapter || !adapter->IsAdLoaded(f)) {
        Log("Rewarded Interstitial ad not loaded. Show rewarded interstitial ad cancelled", f);
        return;
    }
    m_appPausedInternally = true;
    Log("Rewarded Interstitial ad is loaded -> Showing rewarded interstitial ad...", f);
    Format(f).showing = true;
    adapter->SystemShow(f);
}

void AdsManager::OnApplicationPause(bool /*paused*/) {
    // The first notification belongs to the launch and is not counted.
    if (m_appJustLaunchedPause) {
        m_appJustLaunchedPause = false;
        return;
    }
    ++m_appClosedTimes;
    const int frequency = m_settings.m_appOpenAdFrequency;
    // With a frequency of 2, the first notification is skipped, the second makes the count 1 and
    // the third makes it 2, which tries an app-open ad. Zero turns this off and must be tested
    // first, as the remainder by zero is undefined.
    if (frequency != 0 && m_appClosedTimes % frequency == 0 && IsInitialized()) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    const AdFormat f = AdFormat::APP_OPEN_AD;
    if (is_ad_removed || !IsUsingAdFormat(f)) return;
    if (m_appPausedInternally) {
        Log("App paused internally/intentionally. Show AppOpenAd cancelled", f);
        // The flag is used up by one cancelled attempt; left set, it would block the later ones
        // too.
        m_appPausedInternally = false;
        return;
    }
    if (!IsInitialized() || m_currentAdPhase == AdPhase::NO_ADS || Format(f).showing) return;
    AdsNetwork* adapter = AdapterFor(f);
    if (!adapter || !adapter->IsAdLoaded(f)) {
        Log("AppOpenAd ad not loaded. Show AppOpenAd cancelled", f);
        return;
    }
    // The request check that replaces a stale ad is not reached while one is loaded, so the age
    // is tested here too: a stale ad is dropped and a fresh one asked for instead of shown.
    if (const double hours = AppOpenAdAgeHours(); hours >= APP_OPEN_ADD_MAX_HOURS_LOADED) {
        Log(NumberText(hours) + " passed since last APP_OPEN_AD loaded. Destroying APP_OPEN_AD", f);
        adapter->SystemDestroy(f);
        // Without a load time the age reads as 0, so the destroyed ad's age cannot be applied to
        // its replacement. The limit is inclusive: an ad of 3.9 hours is shown, one of 4.0 is
        // dropped.
        m_appOpenAdLoadedAt.reset();
        RegisterUpdateRequest(f);
        return;
    }
    Log("AppOpenAd is loaded -> Showing AppOpenAd...", f);
    Format(f).showing = true;
    adapter->SystemShow(f);
}

// ---- removing ads ----

void AdsManager::RemoveAds() {
    if (is_ad_removed) {
        Log("[AdsManager.RemoveAds] Ads already removed.", AdFormat::NONE);
        return;
    }
    Log("Non on demand Ads disabled", AdFormat::NONE);
    // Set before the teardown, so a banner, interstitial or app-open show attempted from a
    // callback during it is already refused.
    is_ad_removed = true;
    StopSequence(m_bannerReset);
    StopSequence(m_phaseTimer);
    for (AdFormat f : {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD}) {
        if (!IsUsingAdFormat(f)) continue;
        // The adapter must be found and told before the network becomes NONE below, since
        // AdapterFor looks it up through that network.
        if (AdsNetwork* adapter = AdapterFor(f); adapter && adapter->IsAdLoaded(f)) adapter->SystemDestroy(f);
        RemoveUpdateRequest(f);
        // From here IsUsingAdFormat is false for this format, which also makes its loaded query
        // answer false. The two rewarded formats are not in the list and keep their networks.
        Format(f).network = AdsNetworkType::NONE;
    }
    // The destroyed banner is off the screen: nothing may report it showing any more.
    Format(AdFormat::BANNER).showing = false;
    m_currentBanner = BannerType::NONE;
    ForgetNativeAdResources();
    if (OnAdsRemoved.HasSubscribers()) OnAdsRemoved.Invoke();
}

void AdsManager::RestoreAds() {
    is_ad_removed = false;
    // Back to what start-up settled on: recomputing from the settings would undo its rules and
    // could route a format to an adapter that never started.
    if (m_startupNetworksKnown) {
        for (AdFormat f : AD_FORMATS) Format(f).network = m_startupNetworks[Slot(f)];
    } else {
        // Start-up has not settled yet, so the networks can only come from the scene's choice.
        SetAdNetworks(m_settings.m_adNetworksChoosen);
    }
    if (IsUsingAdFormat(AdFormat::BANNER)) {
        StartBannerReset();
        StartPhaseTimer();
    }
    for (AdFormat f : {AdFormat::INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD}) {
        if (!IsUsingAdFormat(f)) continue;
        // Any earlier check is taken off first, so that restoring twice does not leave a format
        // registered two times.
        RemoveUpdateRequest(f);
        RegisterUpdateRequest(f);
    }
}

// ---- revenue, debugger, device ----

void AdsManager::AdOnPaidEvent(const AdCallbackInfo& info, const AdRevenueData& data) {
    // A paid impression is logged without a format, as the callback record names only the network
    // and unit; the revenue record goes to subscribers unchanged.
    Log("[OnPaidEvent]:" + info.Display(), AdFormat::NONE);
    if (OnPaidEvent.HasSubscribers()) OnPaidEvent.Invoke(data);
}

void AdsManager::ShowDebugger() {
    // An existing debugger is switched back on, and the template is instantiated only when the
    // reference holds no object. HideDebugger merely deactivates it, so it can be reused.
    if (Engine::GameObject* debugger = m_debugger.Get()) {
        debugger->SetActive(true);
        return;
    }
    // The template ships with the ads code (registered with the app's templates).
    const Engine::Prefab* prefab = Engine::Prefabs::Find(AdsDebugger::RESOURCE_NAME);
    if (!prefab) {
        Log("[AdsManager.ShowDebugger] no AdsManagerDebugger template registered", AdFormat::NONE);
        return;
    }
    m_debugger = Engine::Ref<Engine::GameObject>(&Engine::Instantiate(*prefab));
}

void AdsManager::HideDebugger() {
    if (Engine::GameObject* debugger = m_debugger.Get()) debugger->SetActive(false);
}

bool AdsManager::isDebuggerActive() const {
    const Engine::GameObject* debugger = m_debugger.Get();
    // Tests the object's own active flag, the one ShowDebugger and HideDebugger set.
    return debugger && debugger->activeSelf();
}

bool AdsManager::IsTablet() {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    const float dpi = Engine::Screen::dpi();
    // Without a usable density or size the diagonal and ratio cannot be computed, so the device
    // counts as no tablet.
    if (dpi <= 0 || w <= 0 || h <= 0) return false;
    const float diagonal = std::sqrt(w * w + h * h) / dpi;
    const float ratio = std::max(w, h) / std::min(w, h);
    // Both tests are needed because large phones are long and narrow. A 2048 x 1536 screen at 264
    // dpi has a 9.7 inch diagonal and ratio 1.33, so it is a tablet; 2400 x 1080 at 400 dpi has
    // about 6.6 inches but ratio 2.22, so it is not.
    return diagonal > 6.5f && ratio < 2.0f;
}

// Claims nothing and only logs an error, in line with the empty lists and -1 counts of the offline
// reward queries.
void AdsManager::ClaimOfflineRewards() { Engine::Log::Error("[AdsManager.ClaimOfflineRewards] ADS_PLAYGAP not defined."); }

}  // namespace Quillfen
