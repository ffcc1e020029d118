#pragma once
// The one object all advertising goes through. Game code speaks in ad formats (show a banner,
// is a rewarded ad ready, show an interstitial if allowed) and never sees an ad network; the
// adapters (AdsNetwork components on the same object) serve the formats behind this surface.
//
// Until the manager has passed its initialization every show operation refuses and every
// loaded-query answers false. A format whose adapter is absent from the build stays assigned
// but never has an ad loaded, so its show requests are refused with their "cancelled" lines.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AdCallbackInfo.h"
#include "ads/AdTypes.h"
#include "ads/AdsConfiguration.h"
#include "foundation/SingletonInitializableSystem.h"
#include "platform/core/Event.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class AdsNetwork;

enum class InitMode : int { NONE = -1, NORMAL = 0 };
enum class AdNetworksChoosen : int { NONE = -1, ADMOB_LEVELPLAY = 0, ADMOB_X3M = 1 };
std::string ToString(InitMode mode);
std::string ToString(AdNetworksChoosen choice);

// What the scene sets on the manager (values chosen per build).
struct AdsManagerSettings {
    bool m_enableDebugger = false;
    bool m_testAds = false;
    bool m_avoidNoAdsPhaseForTest = false;
    InitMode m_initMode = InitMode::NONE;
    bool m_manualConsentShow = false;
    bool m_tagForChildDirectedTreatment = false;
    AdNetworksChoosen m_adNetworksChoosen = AdNetworksChoosen::ADMOB_LEVELPLAY;
    std::array<bool, AD_FORMAT_COUNT> m_adsToUse{};  // by AdFormat
    bool m_detectANR = true;
    float m_timeBetweenAdRequests = 5;
    int m_appOpenAdFrequency = 2;
};

class AdsManager : public SingletonInitializableSystem<AdsManager> {
public:
    AdsManager();

    // Events of the surface.
    Engine::Event<> OnAdsRemoved;
    Engine::Event<> OnConsentProcessCompleted;
    Engine::Event<> OnConsentFormModificationEnabled;
    Engine::Event<AdPhase> OnAdPhaseChanged;
    Engine::Event<const std::string&, AdFormat> OnLogSent;
    Engine::Event<const AdRevenueData&> OnPaidEvent;
    Engine::Event<> OnBannerLoaded, OnBannerFailedToLoad, OnBannerShown, OnBannerClicked, OnBannerImpression;
    Engine::Event<> OnInterstitialLoaded, OnInterstitialClosed, OnInterstitialClicked, OnInterstitialImpression;
    Engine::Event<> OnRewardEarned;
    Engine::Event<> OnRewardedLoaded, OnRewardedClosed, OnRewardedClicked, OnRewardedImpression;
    Engine::Event<> OnRewardedInterstitialLoaded, OnRewardedInterstitialClosed, OnRewardedInterstitialClicked,
        OnRewardedInterstitialImpression;
    Engine::Event<> OnAppOpenAdLoaded, OnAppOpenAdClosed, OnAppOpenAdClicked, OnAppOpenAdImpression;
    Engine::Event<> OnNativeAdLoaded, OnNativeAdClosed, OnNativeAdClicked, OnNativeAdImpression;

    // Scene settings; applied before the manager is started.
    void Configure(const AdsManagerSettings& settings);
    const AdsManagerSettings& settings() const { return m_settings; }

    // Read-only properties.
    bool isDebuggerActive() const { return m_debuggerActive; }
    bool TestAds() const { return m_settings.m_testAds; }
    bool TagForChildDirectedTreatment() const { return m_settings.m_tagForChildDirectedTreatment; }
    AdPhase CurrentAdPhase() const { return m_currentAdPhase; }
    float TimeBetweenAdRequests() const { return m_settings.m_timeBetweenAdRequests; }
    BannerType currentBanner() const { return m_currentBanner; }
    bool IsUserUnderGDPR() const { return m_userUnderGDPR; }
    bool IsConsentProcessCompleted() const { return m_isConsentProcessCompleted; }

    // Banners.
    void ShowBanner(bool collapsible);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShowing() const;
    bool ShouldShowBanner() const;
    float GetBannerHeight() const;

    // Full-screen formats.
    bool IsInterstitialAdLoaded() const;
    bool WillInterstitialBeShown() const;
    // An interstitial is on screen (from its show until its close or failed show).
    bool IsInterstitialShowing() const { return ShowingFlag(AdFormat::INTERSTITIAL); }
    void ShowInterstitialAd();
    bool IsRewardedAdLoaded() const;
    void ShowRewarded() { ShowRewarded(nullptr); }
    void ShowRewarded(std::function<void()> callback);
    bool IsRewardedInterstitialAdLoaded() const;
    void ShowRewardedInterstitial() { ShowRewardedInterstitial(nullptr); }
    void ShowRewardedInterstitial(std::function<void()> callback);
    bool IsAppOpenAdLoaded() const;
    int GetAppOpenAdFrequency() const { return m_settings.m_appOpenAdFrequency; }
    bool IsNativeAdLoaded() const;
    void SetAppPausedInternally() { m_appPausedInternally = true; }

    // Formats and networks.
    bool IsUsingAdFormat(AdFormat format) const;
    AdsNetworkType GetAdsNetworkType(AdFormat format) const;

    // Removing ads (rewarded formats stay).
    bool IsAdRemoved() const { return is_ad_removed; }
    void RemoveAds();
    void RestoreAds();

    // Consent.
    bool IsConsentFormModificationEnabled() const { return m_isConsentFormModificationEnabled; }
    void ShowConsentForm();
    void ShowConsentFormToInitialize();
    Engine::Sequence WaitConsentFormCompleteOrFail(float waitSecondsInterval, float secondsTimeOut);
    static constexpr float WAIT_SECONDS_INTERVAL = 0.5f;
    static constexpr float MAX_WAIT_SECONDS = 10.f;

    void SetAdsConfiguration(const AdsConfiguration& config) { m_adsConfig = config; }
    const AdsConfiguration& AdsConfig() const { return m_adsConfig; }
    void SetInitMode(InitMode mode) { m_settings.m_initMode = mode; }

    void ShowDebugger();
    void HideDebugger();

    static bool IsTablet();

    // This build has no offline rewards.
    std::vector<std::string> GetOfflineUnclaimedRewards() const { return {}; }
    std::vector<std::string> GetOfflineClaimedRewards() const { return {}; }
    int GetOfflineUnclaimedRewardCount() const { return -1; }
    int GetOfflineClaimedRewardCount() const { return -1; }
    void ClaimOfflineRewards();

    // For the advertising core and the adapters.
    void Log(const std::string& text, AdFormat context, bool showEngineLog = true);
    void ShowAppOpenAd();
    void AdOnPaidEvent(const AdCallbackInfo& info, const AdRevenueData& data);
    AdsNetwork* AdapterFor(AdFormat format) const;

    // Interstitial answers of the adapters.
    void InterstitialOnLoadedEvent(const AdCallbackInfo& info);
    void InterstitialOnLoadFailed(const AdCallbackInfo& info);
    void InterstitialOnShowEvent(const AdCallbackInfo& info);
    void InterstitialOnFailedToShowEvent(const AdCallbackInfo& info);
    void InterstitialOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void InterstitialOnClosedEvent(const AdCallbackInfo& info);
    void InterstitialOnClickedEvent(const AdCallbackInfo& info);

    // Engine notifications.
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    void Initialize() override;

private:
    void Initialize(InitMode initMode);
    void SetAdNetworks(AdNetworksChoosen choice);
    void CompleteConsentProcess();
    void StartAdsSystem();
    void DiscoverAdapters();
    void OnAdapterReady();
    void OnAdsSystemReady();
    // Asks for one ad of the format; the request queue serves it.
    void RequestAd(AdFormat format);
    bool FullScreenIntervalPassed() const;
    bool& Requested(AdFormat f) { return m_requested[static_cast<size_t>(FormatIndex(f))]; }
    bool& Showing(AdFormat f) { return m_showing[static_cast<size_t>(FormatIndex(f))]; }
    bool ShowingFlag(AdFormat f) const { return m_showing[static_cast<size_t>(FormatIndex(f))]; }
    Engine::Sequence WaitConsentLoop(float waitSecondsInterval, float secondsTimeOut);

    AdsManagerSettings m_settings;
    AdsConfiguration m_adsConfig;
    AdPhase m_currentAdPhase = AdPhase::NORMAL_CPM;
    std::array<AdsNetworkType, AD_FORMAT_COUNT> m_networkTypes;
    std::array<bool, AD_FORMAT_COUNT> m_requested{};
    std::array<bool, AD_FORMAT_COUNT> m_showing{};
    std::array<float, AD_FORMAT_COUNT> m_lastRequestTime{};
    std::map<AdsNetworkType, AdsNetwork*> m_adapters;
    std::vector<AdsNetwork*> m_adaptersInUse;
    int m_adaptersReady = 0;

    bool m_userUnderGDPR = false;
    bool m_isConsentFormModificationEnabled = false;
    bool m_isConsentProcessCompleted = false;
    bool m_allowToShowConsentForm = false;
    bool m_debuggerActive = false;

    bool is_ad_removed = false;
    bool m_hasToShowBanner = false;
    BannerType m_currentBanner = BannerType::NONE;
    float m_lastTimeFullScreenAdShown = 0;
    std::function<void()> m_rewardedCallback;
    int m_appClosedTimes = 0;
    bool m_appJustLaunchedPause = true;
    bool m_appPausedInternally = false;
    Engine::SubscriptionId m_adsSystemStartSubscription = 0;
};

}  // namespace Quillfen
