// Start-up of the ads manager: network choice per format, the consent step, discovery of the
// adapters on the manager's object and the start of their SDKs. This build carries no consent
// service, so the consent step completes at once.
#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Quillfen {

std::string ToString(InitMode mode) { return mode == InitMode::NORMAL ? "NORMAL" : "NONE"; }

std::string ToString(AdNetworksChoosen choice) {
    switch (choice) {
        case AdNetworksChoosen::ADMOB_LEVELPLAY: return "ADMOB_LEVELPLAY";
        case AdNetworksChoosen::ADMOB_X3M: return "ADMOB_X3M";
        case AdNetworksChoosen::NONE: return "NONE";
    }
    return std::to_string(static_cast<int>(choice));
}

void AdsManager::Awake() {
    SingletonInitializableSystem<AdsManager>::Awake();
    m_requested.fill(false);
    m_showing.fill(false);
    m_lastRequestTime.fill(-m_settings.m_timeBetweenAdRequests);
}

// Replaces the initializable-system start: the manager is always started from outside.
void AdsManager::Start() {
    if (m_settings.m_enableDebugger) ShowDebugger();
}

void AdsManager::Initialize() { Initialize(m_settings.m_initMode); }

void AdsManager::Initialize(InitMode initMode) {
    Log("Initialization mode: " + ToString(initMode), AdFormat::NONE);
    SetAdNetworks(m_settings.m_adNetworksChoosen);
    if (m_adsSystemStartSubscription == 0 && !m_isConsentProcessCompleted)
        m_adsSystemStartSubscription = OnConsentProcessCompleted.Subscribe(*this, [this] {
            OnConsentProcessCompleted.Unsubscribe(m_adsSystemStartSubscription);
            m_adsSystemStartSubscription = 0;
            StartAdsSystem();
        });
    if (m_isConsentProcessCompleted) {
        StartAdsSystem();
        return;
    }
    CompleteConsentProcess();
}

void AdsManager::SetAdNetworks(AdNetworksChoosen choice) {
    Log("Settings AdNetworks: " + ToString(choice), AdFormat::NONE);
    using N = AdsNetworkType;
    switch (choice) {
        case AdNetworksChoosen::NONE: m_networkTypes.fill(N::NONE); break;
        case AdNetworksChoosen::ADMOB_LEVELPLAY: m_networkTypes.fill(N::ADMOB); break;
        case AdNetworksChoosen::ADMOB_X3M: m_networkTypes = {N::X3M, N::X3M, N::X3M, N::ADMOB, N::ADMOB, N::ADMOB}; break;
    }
    for (size_t i = 0; i < m_networkTypes.size(); ++i)
        if (!m_settings.m_adsToUse[i]) m_networkTypes[i] = N::NONE;
}

void AdsManager::CompleteConsentProcess() {
    if (m_isConsentProcessCompleted) return;
    m_isConsentProcessCompleted = true;
    if (OnConsentProcessCompleted.HasSubscribers()) OnConsentProcessCompleted.Invoke();
    OnConsentProcessCompleted.Clear();
}

void AdsManager::ShowConsentForm() { Log("No consent form in this build", AdFormat::NONE); }

void AdsManager::ShowConsentFormToInitialize() {
    Engine::Log::Info("[AdsManager] Manual Consent Initialization");
    m_allowToShowConsentForm = true;
}

Engine::Sequence AdsManager::WaitConsentFormCompleteOrFail(float waitSecondsInterval, float secondsTimeOut) {
    return WaitConsentLoop(waitSecondsInterval, secondsTimeOut);
}

Engine::Sequence AdsManager::WaitConsentLoop(float waitSecondsInterval, float secondsTimeOut) {
    const double start = Engine::Time::realtimeSinceStartup();
    for (;;) {
        if (m_isConsentProcessCompleted || initializationStatus() != InitializationStatus::PENDING) co_return;
        if (secondsTimeOut > 0 && Engine::Time::realtimeSinceStartup() - start > secondsTimeOut) co_return;
        co_await Engine::WaitForSecondsRealtime(waitSecondsInterval);
    }
}

void AdsManager::DiscoverAdapters() {
    m_adapters.clear();
    std::vector<AdsNetwork*> found = gameObject().GetComponents<AdsNetwork>();
    // Fixed discovery order: by network number (AdMob, LevelPlay, XMediator, Playgap).
    std::stable_sort(found.begin(), found.end(), [](AdsNetwork* a, AdsNetwork* b) { return a->NetworkName() < b->NetworkName(); });
    for (AdsNetwork* adapter : found) {
        if (!adapter->IsSDKActive()) continue;
        if (!m_adapters.emplace(adapter->NetworkName(), adapter).second)
            Engine::Log::Error("[AdsManager] two adapters for " + ToString(adapter->NetworkName()) + " on one object; the second is ignored");
    }
    for (int i = 0; i < AD_FORMAT_COUNT; ++i) {
        auto format = static_cast<AdFormat>(i);
        if (!IsUsingAdFormat(format)) continue;
        auto it = m_adapters.find(GetAdsNetworkType(format));
        if (it != m_adapters.end() && !it->second->HasAd(format)) m_networkTypes[static_cast<size_t>(i)] = AdsNetworkType::NONE;
    }
}

void AdsManager::StartAdsSystem() {
    DiscoverAdapters();
    m_adaptersInUse.clear();
    for (auto& [type, adapter] : m_adapters) {
        if (m_settings.m_testAds)
            adapter->SetTestIds();
        else
            adapter->SetIds();
        bool used = std::any_of(m_networkTypes.begin(), m_networkTypes.end(), [t = type](AdsNetworkType n) { return n == t; });
        if (used && std::find(m_adaptersInUse.begin(), m_adaptersInUse.end(), adapter) == m_adaptersInUse.end())
            m_adaptersInUse.push_back(adapter);
    }
    m_adaptersReady = 0;
    m_lastTimeFullScreenAdShown = -m_adsConfig.TimeBetweenFullScreenAds;
    if (m_adaptersInUse.empty()) {
        Log("No ad network in this build: no ad will load", AdFormat::NONE);
        OnAdsSystemReady();
        return;
    }
    for (AdsNetwork* adapter : m_adaptersInUse) {
        adapter->OnSDKInitialized.Subscribe(*this, [this] { OnAdapterReady(); });
        adapter->InitializeSDK();
    }
}

void AdsManager::OnAdapterReady() {
    if (++m_adaptersReady == static_cast<int>(m_adaptersInUse.size())) OnAdsSystemReady();
}

void AdsManager::OnAdsSystemReady() {
    InitializationPass();
    if (m_hasToShowBanner) ShowBanner(m_currentBanner == BannerType::COLLAPSIBLE);
}

void AdsManager::RequestAd(AdFormat format) {
    // One request at a time per format; an adapter answers with loaded or failed.
    if (Requested(format)) return;
    AdsNetwork* adapter = AdapterFor(format);
    if (!adapter) return;
    Requested(format) = true;
    m_lastRequestTime[static_cast<size_t>(FormatIndex(format))] = static_cast<float>(Engine::Time::realtimeSinceStartup());
    switch (format) {
        case AdFormat::BANNER: adapter->SystemCreateBanner(); break;
        case AdFormat::INTERSTITIAL: adapter->SystemCreateInterstitial(); break;
        case AdFormat::REWARDED: adapter->SystemCreateRewarded(); break;
        case AdFormat::REWARDED_INTERSTITIAL: adapter->SystemCreateRewardedInterstitial(); break;
        case AdFormat::APP_OPEN_AD: adapter->SystemCreateAppOpenAd(); break;
        case AdFormat::NATIVE_AD: adapter->SystemCreateNativeAd(); break;
        default: break;
    }
}

}  // namespace Quillfen
