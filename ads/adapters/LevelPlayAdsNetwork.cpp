/*
 * Connects the ads manager to LevelPlay, whose banner, interstitial and rewarded events are raised
 * by SDK-wide objects instead of by single ads. Creating a format subscribes to its events and
 * then starts the load; the handlers pass each event straight on to the manager through Call.
 * Every subscription leaves an entry in a list, one list per format and one for the SDK itself,
 * and destroying a format empties its list. Of the load states only the banner's is kept here,
 * while the others are asked of the SDK.
 */
#include "ads/adapters/LevelPlayAdsNetwork.h"

#include "ads/AdCallbackInfo.h"
#include "ads/AdsManager.h"
#include "ads/adapters/AdapterLog.h"
#include "platform/core/Log.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Quillfen {

namespace LP = Engine::LevelPlay;
using SDK = Engine::LevelPlay::LevelPlaySdk;

LevelPlayAdsNetwork::LevelPlayAdsNetwork() = default;
// This fills m_appKey_android, whereas InitializeSDK sends m_appKey, so the latter has to be set
// before the SDK is started.
LevelPlayAdsNetwork::LevelPlayAdsNetwork(Settings settings)
    : m_appKey_android(std::move(settings.m_appKey_android)), m_bannerPosition(settings.m_bannerPosition), m_bannerSize(settings.m_bannerSize) {}

// The event handlers capture a bare `this`, so a subscription left behind would call into a
// destroyed adapter.
LevelPlayAdsNetwork::~LevelPlayAdsNetwork() {
    // The SDK's events outlive the adapter: nothing may stay subscribed.
    Unsubscribe(m_bannerSubscriptions);
    Unsubscribe(m_interstitialSubscriptions);
    Unsubscribe(m_rewardedSubscriptions);
    Unsubscribe(m_sdkSubscriptions);
}

// Each entry is a function that takes back one subscription. Clearing the list afterwards makes a
// second call harmless.
void LevelPlayAdsNetwork::Unsubscribe(Unsubscribers& list) {
    for (auto& off : list) off();
    list.clear();
}

// Runs the manager's handler at once, inside the SDK's callback, without waiting for a later
// frame. With no manager the event is dropped.
void LevelPlayAdsNetwork::Call(Handler handler, std::optional<std::string> adUnitId, std::optional<std::string> error) const {
    if (AdsManager* m = AdsManager::Instance.Get()) (m->*handler)({.type = m_networkName, .adUnitId = std::move(adUnitId), .error = std::move(error)});
}

// ---- start ----

void LevelPlayAdsNetwork::InitializeSDK() {
    // Keys reach the log masked, as every account key of the app does.
    AdapterLog("[" + ToString(NetworkName()) + "] Initializing... [AppKey: " + Engine::Sdk::Mask(m_appKey) + "]");
    AdsManager* manager = AdsManager::Instance.Get();
    // The condition covers both tests, so a missing manager gives "false". The flag is set before
    // Init so that the SDK starts with it.
    SDK::SetMetaData("is_child_directed", manager && manager->TagForChildDirectedTreatment() ? "true" : "false");
    // Old subscriptions go first. Without this, a second start would leave two paid-event
    // handlers, and one impression would be counted as revenue twice.
    Unsubscribe(m_sdkSubscriptions);
    // Both subscriptions must precede Init, or a quick completion could pass unheard and the start
    // would never be reported.
    On(SDK::onSdkInitializationCompletedEvent(), m_sdkSubscriptions, [this] { OnSDKInitializedEvent(); });
    On(SDK::onImpressionDataReadyEvent(), m_sdkSubscriptions, [this](const LP::ImpressionData& d) { AdOnPaidEvent(d); });
    SDK::ValidateIntegration();
    SDK::Init(m_appKey);
}

void LevelPlayAdsNetwork::OnSDKInitializedEvent() {
    AdapterLog("[" + ToString(NetworkName()) + "] Initialization SUCCESS. Plugin version: " + SDK::PluginVersion() + ", " + SDK::EngineVersion());
    AdsNetwork::OnSDKInitializedEvent();
}

// Ends the initialization and paid reports. The lists of the single formats are not emptied here
// but in SystemDestroy or the destructor.
void LevelPlayAdsNetwork::UnsubscribeAllEvents() {
    AdsNetwork::UnsubscribeAllEvents();
    Unsubscribe(m_sdkSubscriptions);
}

// Platform and currency are fixed texts, not read from the record. An impression without a revenue
// figure is still reported, with 0.0. The instance id serves both as unitId in the data and as
// adUnitId in the callback record, where the other events pass the ad unit.
void LevelPlayAdsNetwork::AdOnPaidEvent(const LP::ImpressionData& d) {
    AdRevenueData data;
    data.platform = "IronSource";
    data.currency = "USD";
    data.revenue = d.revenue.value_or(0.0);
    data.networkName = d.adNetwork;
    data.type = d.adUnit;
    data.unitId = d.instanceId;
    data.unitName = d.instanceName;
    data.impressionId = d.auctionId;
    data.placementName = d.placement;
    if (AdsManager* m = AdsManager::Instance.Get()) m->AdOnPaidEvent({.type = m_networkName, .adUnitId = d.instanceId, .error = std::nullopt}, data);
}

// ---- banner height ----

int LevelPlayAdsNetwork::GetDP() const { return LP::BannerHeightDp(m_bannerSize); }

// ---- per format ----

void LevelPlayAdsNetwork::SubscribeBanner() {
    // Each create subscribes anew, so the earlier handlers must go first. Otherwise the third
    // create would make one load call BannerOnLoadedEvent three times. The other two formats do
    // the same.
    Unsubscribe(m_bannerSubscriptions);
    LP::BannerEvents& e = SDK::Banner();
    On(e.onAdLoadedEvent, m_bannerSubscriptions, [this](const LP::AdInfo& i) {
        // The flag changes before the manager is told, so a handler that asks IsAdLoaded during
        // the call gets the new state.
        m_isBannerLoaded = true;
        Call(&AdsManager::BannerOnLoadedEvent, i.adUnit);
    });
    On(e.onAdLoadFailedEvent, m_bannerSubscriptions, [this](const LP::Error& err) {
        m_isBannerLoaded = false;
        Call(&AdsManager::BannerOnLoadFailedEvent, std::nullopt, err.GetDescription());
    });
    On(e.onAdClickedEvent, m_bannerSubscriptions, [this](const LP::AdInfo& i) { Call(&AdsManager::BannerOnClickedEvent, i.adUnit); });
    On(e.onAdScreenPresentedEvent, m_bannerSubscriptions, [this](const LP::AdInfo& i) { Call(&AdsManager::BannerOnShowEvent, i.adUnit); });
    On(e.onAdScreenDismissedEvent, m_bannerSubscriptions, [this](const LP::AdInfo& i) { Call(&AdsManager::BannerOnClosedEvent, i.adUnit); });
    // Leaving the app is reported as a second click.
    On(e.onAdLeftApplicationEvent, m_bannerSubscriptions, [this](const LP::AdInfo& i) { Call(&AdsManager::BannerOnClickedEvent, i.adUnit); });
}

void LevelPlayAdsNetwork::SubscribeInterstitial() {
    Unsubscribe(m_interstitialSubscriptions);
    LP::InterstitialEvents& e = SDK::Interstitial();
    auto& list = m_interstitialSubscriptions;
    On(e.onAdReadyEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::InterstitialOnLoadedEvent, i.adUnit); });
    On(e.onAdLoadFailedEvent, list, [this](const LP::Error& err) { Call(&AdsManager::InterstitialOnLoadFailed, std::nullopt, err.GetDescription()); });
    On(e.onAdOpenedEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::InterstitialOnShowEvent, i.adUnit); });
    On(e.onAdClickedEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::InterstitialOnClickedEvent, i.adUnit); });
    // A successful show stands in for the recorded impression, while the opened event above is
    // what reports the show.
    On(e.onAdShowSucceededEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::InterstitialOnImpressionRecordedEvent, i.adUnit); });
    On(e.onAdShowFailedEvent, list, [this](const LP::Error& err, const LP::AdInfo& i) {
        Call(&AdsManager::InterstitialOnFailedToShowEvent, i.adUnit, err.GetDescription());
    });
    On(e.onAdClosedEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::InterstitialOnClosedEvent, i.adUnit); });
}

void LevelPlayAdsNetwork::SubscribeRewarded() {
    Unsubscribe(m_rewardedSubscriptions);
    LP::RewardedVideoEvents& e = SDK::RewardedVideo();
    auto& list = m_rewardedSubscriptions;
    On(e.onAdOpenedEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::RewardedOnShowEvent, i.adUnit); });
    On(e.onAdClosedEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::RewardedOnClosedEvent, i.adUnit); });
    // Rewarded video reports availability instead of a load result: available counts as loaded,
    // unavailable as a failed load.
    On(e.onAdAvailableEvent, list, [this](const LP::AdInfo& i) { Call(&AdsManager::RewardedOnLoadedEvent, i.adUnit); });
    // The unavailable event carries no description.
    On(e.onAdUnavailableEvent, list, [this] { Call(&AdsManager::RewardedOnFailedToLoadEvent, std::nullopt); });
    On(e.onAdShowFailedEvent, list, [this](const LP::Error& err, const LP::AdInfo& i) {
        Call(&AdsManager::RewardedOnFailedToShowEvent, i.adUnit, err.GetDescription());
    });
    // The placement is ignored, so neither the name nor the amount of the reward reaches the
    // manager.
    On(e.onAdRewardedEvent, list, [this](const LP::Placement&, const LP::AdInfo& i) { Call(&AdsManager::RewardedOnEarnedReward, i.adUnit); });
    On(e.onAdClickedEvent, list, [this](const LP::Placement&, const LP::AdInfo& i) { Call(&AdsManager::RewardedOnClickedEvent, i.adUnit); });
}

// The banner answer comes from the flag kept by the event handlers, so it is right only while they
// are subscribed. The other two are live questions to the SDK.
bool LevelPlayAdsNetwork::IsAdLoaded(AdFormat format) const {
    switch (format) {
        case AdFormat::BANNER: return m_isBannerLoaded;
        case AdFormat::INTERSTITIAL: return SDK::IsInterstitialReady();
        case AdFormat::REWARDED: return SDK::IsRewardedVideoAvailable();
        default: return false;
    }
}

// In each case the handlers are in place before the load starts, so that even an immediate answer
// reaches the manager.
void LevelPlayAdsNetwork::SystemCreate(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER:
            SubscribeBanner();
            SDK::LoadBanner(m_bannerSize, m_bannerPosition);
            return;
        case AdFormat::INTERSTITIAL:
            SubscribeInterstitial();
            SDK::LoadInterstitial();
            return;
        case AdFormat::REWARDED:
            SubscribeRewarded();
            SDK::LoadRewardedVideo();
            return;
        default: AdsNetwork::SystemCreate(format); return;
    }
}

// Nothing is checked here: the call goes to the SDK whether or not an ad is loaded, so callers ask
// IsAdLoaded first.
void LevelPlayAdsNetwork::SystemShow(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER: SDK::DisplayBanner(); return;
        case AdFormat::INTERSTITIAL: SDK::ShowInterstitial(); return;
        case AdFormat::REWARDED: SDK::ShowRewardedVideo(); return;
        default: AdsNetwork::SystemShow(format); return;
    }
}

// The loaded flag and the subscriptions stay as they are, so a hidden banner still counts as
// loaded and can be displayed again.
void LevelPlayAdsNetwork::SystemHideBanner() { SDK::HideBanner(); }

void LevelPlayAdsNetwork::SystemDestroy(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER:
            // The handlers go before the banner does, so events raised by its destruction no
            // longer reach the manager. For the same reason the flag has to be reset by hand.
            Unsubscribe(m_bannerSubscriptions);
            m_isBannerLoaded = false;
            SDK::DestroyBanner();
            return;
        // The SDK keeps its interstitial and rewarded video: the adapter only stops listening.
        case AdFormat::INTERSTITIAL: Unsubscribe(m_interstitialSubscriptions); return;
        // IsAdLoaded may still answer true after this, because it asks the SDK and not the
        // adapter.
        case AdFormat::REWARDED: Unsubscribe(m_rewardedSubscriptions); return;
        default: AdsNetwork::SystemDestroy(format); return;
    }
}

// Names the three formats this adapter serves, so the base class's handling of other formats is
// not involved.
void LevelPlayAdsNetwork::DestroyAllAdFormats() {
    SystemDestroy(AdFormat::BANNER);
    SystemDestroy(AdFormat::INTERSTITIAL);
    SystemDestroy(AdFormat::REWARDED);
}

}  // namespace Quillfen
