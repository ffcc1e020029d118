#pragma once
// The one object all advertising goes through. Game code speaks in ad formats (show a banner,
// is a rewarded ad ready, show an interstitial if allowed) and never sees an ad network; the
// adapters (AdsNetwork components on the same object) serve the formats behind this surface.
//
// Until the manager has passed its initialization every show operation refuses and every
// loaded-query answers false. It passes once consent is settled and every adapter in use has
// reported its SDK ready; with no format left in use it stays pending.
//
// The manager is split by concern: the surface (AdsManager.cpp), the revenue phases
// (AdsManagerPhases.cpp), the start-up (AdsManagerStartup.cpp), the consent step
// (AdsManagerConsent.cpp), the request checks (AdsManagerRequests.cpp) and the adapters'
// answers (AdsManagerEvents.cpp).
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdCallbackInfo.h"
#include "ads/AdTypes.h"
#include "ads/AdsConfiguration.h"
#include "foundation/SingletonInitializableSystem.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine::Consent {
class ConsentForm;
struct FormError;
}  // namespace Engine::Consent

namespace Quillfen {

class AdsNetwork;
struct NativeAdResources;
struct NativeAdDisplayObjects;

enum class InitMode : int { NONE = -1, NORMAL = 0 };
enum class AdNetworksChoosen : int { NONE = -1, ADMOB_LEVELPLAY = 0, ADMOB_X3M = 1 };
enum class Region : int { NONE = -1, RUSSIA = 0, NON_RUSSIA = 1 };
std::string ToString(InitMode mode);
std::string ToString(AdNetworksChoosen choice);
std::string ToString(Region region);

// What the scene sets on the manager (values chosen per build).
struct AdsManagerSettings {
    bool m_enableDebugger = false;
    bool m_testAds = false;
    bool m_avoidNoAdsPhaseForTest = false;
    Region m_debugRegion = Region::NONE;
    InitMode m_initMode = InitMode::NONE;
    bool m_manualConsentShow = false;
    bool m_tagForChildDirectedTreatment = false;
    AdNetworksChoosen m_adNetworksChoosen = AdNetworksChoosen::ADMOB_LEVELPLAY;
    std::array<bool, AD_FORMAT_COUNT> m_adsToUse{};  // by AdFormat
    bool m_detectANR = true;
    float m_timeBetweenAdRequests = 5;
    int m_appOpenAdFrequency = 2;
    // The configuration record the manager starts with (the remote ad settings replace it).
    AdsConfiguration adsConfiguration{};
};

// The outcome events every format has; the surface names the ones each format raises.
struct AdFormatEvents {
    Engine::Event<> Loaded, FailedToLoad, Shown, Clicked, Impression, Closed;
};

class AdsManager : public SingletonInitializableSystem<AdsManager> {
    // Per-format tables, indexed by AdFormat 0 to 5 (declared first: the named events below
    // refer into them).
    struct FormatState {
        AdsNetworkType network = AdsNetworkType::ADMOB;
        bool requested = false;
        bool showing = false;
        double lastRequestTime = 0;     // real seconds since start
        Engine::SubscriptionId check = 0;  // its request check in OnUpdateRequestCheck, when listed
        AdFormatEvents events;
    };
    std::array<FormatState, AD_FORMAT_COUNT> m_formats;
    AdFormatEvents m_noFormatEvents;

public:
    static constexpr const char* PP_PLAY_TIME = "tSy6F9)@LCBjldNik1+d86%";
    static constexpr float PHASES_ELAPSED_SECONDS = 10;
    static constexpr float WAIT_SECONDS_INTERVAL = 0.5f;
    static constexpr float MAX_WAIT_SECONDS = 10.f;
    static constexpr double APP_OPEN_ADD_MAX_HOURS_LOADED = 4.0;

    struct LocationInfo {
        std::optional<std::string> _countryCode;
        Region _region = Region::NONE;
    };

    AdsManager();
    // With the scene's settings, so that creation (which may add the ANR watchdog) sees them.
    explicit AdsManager(const AdsManagerSettings& settings);
    ~AdsManager() override;

    // Events of the surface.
    Engine::Event<> OnAdsRemoved;
    Engine::Event<> OnConsentProcessCompleted;
    Engine::Event<> OnConsentFormModificationEnabled;
    Engine::Event<AdPhase> OnAdPhaseChanged;
    Engine::Event<const std::string&, AdFormat> OnLogSent;
    Engine::Event<const AdRevenueData&> OnPaidEvent;
    Engine::Event<> OnRewardEarned;
    // The outcome events of one format (NONE has events nobody raises).
    AdFormatEvents& Events(AdFormat format) { return FormatIndex(format) < 0 ? m_noFormatEvents : m_formats[Slot(format)].events; }
    Engine::Event<>& OnBannerLoaded = m_formats[0].events.Loaded;
    Engine::Event<>& OnBannerFailedToLoad = m_formats[0].events.FailedToLoad;
    Engine::Event<>& OnBannerShown = m_formats[0].events.Shown;
    Engine::Event<>& OnBannerClicked = m_formats[0].events.Clicked;
    Engine::Event<>& OnBannerImpression = m_formats[0].events.Impression;
    Engine::Event<>& OnInterstitialLoaded = m_formats[1].events.Loaded;
    Engine::Event<>& OnInterstitialClosed = m_formats[1].events.Closed;
    Engine::Event<>& OnInterstitialClicked = m_formats[1].events.Clicked;
    Engine::Event<>& OnInterstitialImpression = m_formats[1].events.Impression;
    Engine::Event<>& OnRewardedLoaded = m_formats[2].events.Loaded;
    Engine::Event<>& OnRewardedClosed = m_formats[2].events.Closed;
    Engine::Event<>& OnRewardedClicked = m_formats[2].events.Clicked;
    Engine::Event<>& OnRewardedImpression = m_formats[2].events.Impression;
    Engine::Event<>& OnRewardedInterstitialLoaded = m_formats[3].events.Loaded;
    Engine::Event<>& OnRewardedInterstitialClosed = m_formats[3].events.Closed;
    Engine::Event<>& OnRewardedInterstitialClicked = m_formats[3].events.Clicked;
    Engine::Event<>& OnRewardedInterstitialImpression = m_formats[3].events.Impression;
    Engine::Event<>& OnAppOpenAdLoaded = m_formats[4].events.Loaded;
    Engine::Event<>& OnAppOpenAdClosed = m_formats[4].events.Closed;
    Engine::Event<>& OnAppOpenAdClicked = m_formats[4].events.Clicked;
    Engine::Event<>& OnAppOpenAdImpression = m_formats[4].events.Impression;
    Engine::Event<>& OnNativeAdLoaded = m_formats[5].events.Loaded;
    Engine::Event<>& OnNativeAdClosed = m_formats[5].events.Closed;
    Engine::Event<>& OnNativeAdClicked = m_formats[5].events.Clicked;
    Engine::Event<>& OnNativeAdImpression = m_formats[5].events.Impression;

    // Scene settings; applied before the manager is started (ANR detection only takes effect
    // when set before creation).
    void Configure(const AdsManagerSettings& settings);
    const AdsManagerSettings& settings() const { return m_settings; }

    // Read-only properties.
    bool isDebuggerActive() const;
    bool TestAds() const { return m_settings.m_testAds; }
    bool TagForChildDirectedTreatment() const { return m_settings.m_tagForChildDirectedTreatment; }
    AdPhase CurrentAdPhase() const { return m_currentAdPhase; }
    float TimeBetweenAdRequests() const { return m_settings.m_timeBetweenAdRequests; }
    BannerType currentBanner() const { return m_currentBanner; }
    bool IsUserUnderGDPR() const { return m_userUnderGDPR; }
    bool IsConsentProcessCompleted() const { return m_isConsentProcessCompleted; }
    const LocationInfo& locationInfo() const { return m_locationInfo; }

    // Banners.
    void ShowBanner(bool collapsible);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShowing() const;
    bool ShouldShowBanner() const;
    float GetBannerHeight() const;

    // Full-screen formats.
    bool IsInterstitialAdLoaded() const { return IsFormatLoaded(AdFormat::INTERSTITIAL); }
    bool WillInterstitialBeShown() const;
    // An interstitial is on screen (from its show until its close or failed show).
    bool IsInterstitialShowing() const { return Format(AdFormat::INTERSTITIAL).showing; }
    void ShowInterstitialAd();
    bool IsRewardedAdLoaded() const { return IsFormatLoaded(AdFormat::REWARDED); }
    void ShowRewarded() { ShowRewarded(nullptr); }
    void ShowRewarded(std::function<void()> callback);
    // The callback runs only while `owner` lives: a scene closed during the ad loses its reward
    // quietly instead of being called after its destruction.
    void ShowRewarded(const Engine::Object& owner, std::function<void()> callback);
    bool IsRewardedInterstitialAdLoaded() const { return IsFormatLoaded(AdFormat::REWARDED_INTERSTITIAL); }
    void ShowRewardedInterstitial() { ShowRewardedInterstitial(nullptr); }
    void ShowRewardedInterstitial(std::function<void()> callback);
    void ShowRewardedInterstitial(const Engine::Object& owner, std::function<void()> callback);
    bool IsAppOpenAdLoaded() const { return IsFormatLoaded(AdFormat::APP_OPEN_AD); }
    int GetAppOpenAdFrequency() const { return m_settings.m_appOpenAdFrequency; }
    bool IsNativeAdLoaded() const { return IsFormatLoaded(AdFormat::NATIVE_AD); }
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

    void SetAdsConfiguration(const AdsConfiguration& config) { m_adsConfig = config; }
    const AdsConfiguration& AdsConfig() const { return m_adsConfig; }
    void SetInitMode(InitMode mode) { m_settings.m_initMode = mode; }

    void ShowDebugger();
    void HideDebugger();

    static bool IsTablet();

    // A format's request state, for diagnostics (the simulation's invariants, the ads log).
    struct RequestStateView {
        bool requested = false, showing = false;
        double lastRequestTime = 0;
    };
    RequestStateView RequestState(AdFormat format) const {
        if (FormatIndex(format) < 0) return {};
        const FormatState& f = Format(format);
        return {f.requested, f.showing, f.lastRequestTime};
    }
    size_t QueuedRequests() const { return ad_request_queue.size(); }

    // The real-time clock (seconds since start) that request intervals and the full-screen gap
    // are timed on: the engine's unscaled clock unless replaced. Kept in double so that days
    // of play do not blur the 5 s and 30 s boundaries.
    using RealClock = std::function<double()>;
    void SetRealClock(RealClock clock) { m_realNow = std::move(clock); }
    double RealNow() const;

    // The UTC clock the app-open ad's age is read on (the system clock unless replaced).
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;
    void SetUtcClock(UtcClock clock) { m_utcNow = clock ? std::move(clock) : UtcClock(&std::chrono::system_clock::now); }

    // This build has no offline rewards.
    std::vector<std::string> GetOfflineUnclaimedRewards() const { return {}; }
    std::vector<std::string> GetOfflineClaimedRewards() const { return {}; }
    int GetOfflineUnclaimedRewardCount() const { return -1; }
    int GetOfflineClaimedRewardCount() const { return -1; }
    void ClaimOfflineRewards();

    // For the advertising core and the adapters.
    void Log(const std::string& text, AdFormat context, bool showEngineLog = true);
    void ShowAppOpenAd();
    // The held native ad, after its adapter has registered the objects that show it; none in
    // NO_ADS, after RemoveAds, without native ads or while none is loaded.
    std::shared_ptr<NativeAdResources> GetNativeAdResources(const NativeAdDisplayObjects& objectsToRegister);
    void AdOnPaidEvent(const AdCallbackInfo& info, const AdRevenueData& data);
    // The registered adapter serving the format, or null.
    AdsNetwork* AdapterFor(AdFormat format) const;

    // Interstitial answers of the adapters.
    void InterstitialOnLoadedEvent(const AdCallbackInfo& info);
    void InterstitialOnLoadFailed(const AdCallbackInfo& info);
    void InterstitialOnShowEvent(const AdCallbackInfo& info);
    void InterstitialOnFailedToShowEvent(const AdCallbackInfo& info);
    void InterstitialOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void InterstitialOnClosedEvent(const AdCallbackInfo& info);
    void InterstitialOnClickedEvent(const AdCallbackInfo& info);

    void BannerOnLoadedEvent(const AdCallbackInfo& info);
    void BannerOnLoadFailedEvent(const AdCallbackInfo& info);
    void BannerOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void BannerOnClickedEvent(const AdCallbackInfo& info);
    void BannerOnShowEvent(const AdCallbackInfo& info);
    void BannerOnClosedEvent(const AdCallbackInfo& info);
    void BannerOnFailedToShowEvent(const AdCallbackInfo& info);

    void RewardedOnLoadedEvent(const AdCallbackInfo& info);
    void RewardedOnFailedToLoadEvent(const AdCallbackInfo& info);
    void RewardedOnShowEvent(const AdCallbackInfo& info);
    void RewardedOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void RewardedOnFailedToShowEvent(const AdCallbackInfo& info);
    void RewardedOnClosedEvent(const AdCallbackInfo& info);
    void RewardedOnEarnedReward(const AdCallbackInfo& info);
    void RewardedOnClickedEvent(const AdCallbackInfo& info);

    void RewardedInterstitialOnLoadedEvent(const AdCallbackInfo& info);
    void RewardedInterstitialOnFailedToLoadEvent(const AdCallbackInfo& info);
    void RewardedInterstitialOnShowEvent(const AdCallbackInfo& info);
    void RewardedInterstitialOnFailedToShowEvent(const AdCallbackInfo& info);
    void RewardedInterstitialOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void RewardedInterstitialEarnedReward(const AdCallbackInfo& info);
    void RewardedInterstitialOnClosedEvent(const AdCallbackInfo& info);
    void RewardedInterstitialOnClickedEvent(const AdCallbackInfo& info);

    void AppOpenAdOnLoadedEvent(const AdCallbackInfo& info);
    void AppOpenAdOnFailedToLoadEvent(const AdCallbackInfo& info);
    void AppOpenAdOnShowEvent(const AdCallbackInfo& info);
    void AppOpenAdOnFailedToShowEvent(const AdCallbackInfo& info);
    void AppOpenAdOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void AppOpenAdOnClosedEvent(const AdCallbackInfo& info);
    void AppOpenAdOnClickedEvent(const AdCallbackInfo& info);

    void NativeAdOnLoadedEvent(const AdCallbackInfo& info);
    void NativeAdOnFailedToLoadEvent(const AdCallbackInfo& info);
    void NativeAdOnShowEvent(const AdCallbackInfo& info);
    void NativeAdOnImpressionRecordedEvent(const AdCallbackInfo& info);
    void NativeAdOnClosedEvent(const AdCallbackInfo& info);
    void NativeAdOnClickedEvent(const AdCallbackInfo& info);

    // Engine notifications.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    void Initialize() override;

private:
    FormatState& Format(AdFormat f) { return m_formats[Slot(f)]; }
    const FormatState& Format(AdFormat f) const { return m_formats[Slot(f)]; }
    bool IsFormatLoaded(AdFormat format) const;

    // Start-up.
    void Initialize(InitMode initMode);
    void SetAdNetworks(AdNetworksChoosen choice);
    void ApplyNetworkTable(AdNetworksChoosen choice);
    void DropRemovedFormats();
    void StartAdsSystem();
    // True when it changed the networks (the region rule then does not run).
    bool ApplyAnrRule();
    void ApplyRegionRule();
    void DiscoverAdapters();
    void RemoveUnsupportedFormats();
    void SubscribeToSdkReadiness();
    void SetAdapterIds();
    void LogDeviceMemory();
    void StartSdks();
    void OnSDKReady();
    void CheckBanner();

    // Consent.
    void UpdateConsentInformation();
    void OnConsentInfoUpdated(const std::optional<Engine::Consent::FormError>& error);
    void OnConsentFormLoaded(std::shared_ptr<Engine::Consent::ConsentForm> form, const std::optional<Engine::Consent::FormError>& error);
    void ShowHeldConsentForm();
    void OnConsentFormDismissed(const std::optional<Engine::Consent::FormError>& error);
    void EndConsentProcess();
    void CompleteConsentProcess();
    void ConsentStepFailed();
    void LogFormError(const std::optional<Engine::Consent::FormError>& error);

    // Phases.
    void InitPhases();
    void StartPhaseTimer();
    Engine::Sequence PhaseTimer(float saveIntervalSeconds);
    void StartBannerReset();
    Engine::Sequence BannerResetSequence();

    // Requests.
    void RegisterUpdateRequest(AdFormat format);
    void RemoveUpdateRequest(AdFormat format);
    void UpdateRequest(AdFormat format);
    bool IsAdFormatRequested(AdFormat format);
    bool IsAnyFormatRequested() const;
    void IssueRequest(AdFormat format, AdsNetwork& adapter);
    void AdvanceRequestQueue();
    void RequestBanner();
    void OnAnswerFailed(AdFormat format);
    // The answers shared by the formats (AdsManagerEvents.cpp).
    void AnswerLoaded(AdFormat format);
    void AnswerFailedToShow(AdFormat format);
    void AnswerClosed(AdFormat format, bool closeTime);
    void AnswerClicked(AdFormat format, bool markPaused);
    void AnswerEarnedReward();
    void HoldRewardedCallback(std::function<void()> callback, const Engine::Object* owner);
    void ForgetNativeAdResources();
    // Hours since the app-open ad loaded (0 when no load time is known).
    double AppOpenAdAgeHours() const;

    bool FullScreenIntervalPassed() const;
    Engine::Sequence WaitConsentLoop(float waitSecondsInterval, float secondsTimeOut);

    AdsManagerSettings m_settings;
    AdsConfiguration m_adsConfig;

    // Phases.
    AdPhase m_currentAdPhase = AdPhase::NORMAL_CPM;
    int m_lastStoredTime = 0;
    Engine::SequenceHandle m_phaseTimer;
    Engine::SequenceHandle m_bannerReset;

    // Start-up.
    std::map<AdsNetworkType, AdsNetwork*> m_adapters;
    std::vector<AdsNetwork*> m_adaptersInUse;
    std::vector<std::pair<AdsNetwork*, Engine::SubscriptionId>> m_readySubscriptions;
    int m_adaptersReady = 0;
    bool m_adsSystemStarted = false;
    bool m_perFrameStep = false;
    Engine::SubscriptionId m_adsSystemStartSubscription = 0;
    LocationInfo m_locationInfo;

    // Consent.
    bool m_userUnderGDPR = false;
    bool m_isConsentFormModificationEnabled = false;
    bool m_isConsentProcessCompleted = false;
    bool m_allowToShowConsentForm = false;
    std::shared_ptr<Engine::Consent::ConsentForm> m_consentForm;
    bool m_consentStepRunning = false;  // the consent service is answering an update

    // Requests.
    Engine::Event<> OnUpdateRequestCheck;
    std::deque<std::function<void()>> ad_request_queue;
    std::optional<std::chrono::system_clock::time_point> m_appOpenAdLoadedAt;  // UTC clock
    std::shared_ptr<NativeAdResources> m_nativeAdResources;
    UtcClock m_utcNow = &std::chrono::system_clock::now;
    RealClock m_realNow;

    Engine::Ref<Engine::GameObject> m_debugger;
    bool is_ad_removed = false;
    bool m_hasToShowBanner = false;
    BannerType m_currentBanner = BannerType::NONE;
    double m_lastTimeFullScreenAdShown = 0;
    std::function<void()> m_rewardedCallback;
    bool m_rewardedCallbackOwned = false;  // run only while its owner lives
    Engine::Ref<Engine::Object> m_rewardedCallbackOwner;
    // The networks start-up settled on (rules and unsupported formats applied); RestoreAds
    // brings these back.
    std::array<AdsNetworkType, AD_FORMAT_COUNT> m_startupNetworks{};
    bool m_startupNetworksKnown = false;
    int m_appClosedTimes = 0;
    bool m_appJustLaunchedPause = true;
    bool m_appPausedInternally = false;
};

}  // namespace Quillfen
