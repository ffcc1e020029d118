// Start-up of the ads manager: the network of each format, the consent step (see
// AdsManagerConsent.cpp), then, once consent is settled, the rules for users who had freezes
// and for users in Russia, the adapters found on the manager's object, the revenue phases and
// the start of the SDKs. The manager passes when every adapter in use reports its SDK ready.
#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "ads/SystemControlQFN.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/sdk/android/AndroidJava.h"

namespace Quillfen {

std::string ToString(InitMode mode) {
    switch (mode) {
        case InitMode::NONE: return "NONE";
        case InitMode::NORMAL: return "NORMAL";
    }
    return std::to_string(static_cast<int>(mode));
}

std::string ToString(AdNetworksChoosen choice) {
    switch (choice) {
        case AdNetworksChoosen::ADMOB_LEVELPLAY: return "ADMOB_LEVELPLAY";
        case AdNetworksChoosen::ADMOB_X3M: return "ADMOB_X3M";
        case AdNetworksChoosen::NONE: return "NONE";
    }
    return std::to_string(static_cast<int>(choice));
}

std::string ToString(Region region) {
    switch (region) {
        case Region::NONE: return "NONE";
        case Region::RUSSIA: return "RUSSIA";
        case Region::NON_RUSSIA: return "NON_RUSSIA";
    }
    return std::to_string(static_cast<int>(region));
}

void AdsManager::Awake() {
    SingletonInitializableSystem<AdsManager>::Awake();
    for (FormatState& f : m_formats) {
        f.requested = false;
        f.showing = false;
        f.lastRequestTime = -m_settings.m_timeBetweenAdRequests;
    }
    ad_request_queue.clear();
    if (m_settings.m_detectANR && !GetComponent<SystemControlQFN>()) gameObject().AddComponent<SystemControlQFN>();
}

// Replaces the initializable-system start: the manager is always started from outside, and
// nothing is requested before its ads system has started.
void AdsManager::Start() {
    if (m_settings.m_enableDebugger) ShowDebugger();
    m_perFrameStep = false;
}

void AdsManager::Update() {
    if (m_perFrameStep && OnUpdateRequestCheck.HasSubscribers()) OnUpdateRequestCheck.Invoke();
}

void AdsManager::Initialize() { Initialize(m_settings.m_initMode); }

void AdsManager::Initialize(InitMode initMode) {
    Log("Initialization mode: " + ToString(initMode), AdFormat::NONE);
    if (m_adsSystemStarted) {
        // Consent completes once per run and the ads system starts once: a later start only
        // reports where that start stands (passed when every adapter in use is ready).
        Log("Ads system already started", AdFormat::NONE);
        if (!m_adaptersInUse.empty() && m_adaptersReady >= static_cast<int>(m_adaptersInUse.size())) InitializationPass();
        return;
    }
    SetAdNetworks(m_settings.m_adNetworksChoosen);
    // One subscription however often the initialization is retried.
    if (m_adsSystemStartSubscription == 0)
        m_adsSystemStartSubscription = OnConsentProcessCompleted.Subscribe(*this, [this] {
            OnConsentProcessCompleted.Unsubscribe(m_adsSystemStartSubscription);
            m_adsSystemStartSubscription = 0;
            StartAdsSystem();
        });
    UpdateConsentInformation();
}

void AdsManager::SetAdNetworks(AdNetworksChoosen choice) {
    Log("Settings AdNetworks: " + ToString(choice), AdFormat::NONE);
    ApplyNetworkTable(choice);
    if (is_ad_removed) DropRemovedFormats();
}

// Ads removed before start-up stay removed: the non-rewarded formats are taken off the table
// whenever it is rebuilt, while the start-up table keeps them for RestoreAds.
void AdsManager::DropRemovedFormats() {
    for (AdFormat f : {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::APP_OPEN_AD, AdFormat::NATIVE_AD}) {
        RemoveUpdateRequest(f);
        Format(f).network = AdsNetworkType::NONE;
    }
}

void AdsManager::ApplyNetworkTable(AdNetworksChoosen choice) {
    using N = AdsNetworkType;
    std::array<N, AD_FORMAT_COUNT> table{};
    bool known = true;
    switch (choice) {
        case AdNetworksChoosen::NONE: table.fill(N::NONE); break;
        case AdNetworksChoosen::ADMOB_LEVELPLAY: table.fill(N::ADMOB); break;
        case AdNetworksChoosen::ADMOB_X3M: table = {N::X3M, N::X3M, N::X3M, N::ADMOB, N::ADMOB, N::ADMOB}; break;
        default: known = false; break;  // a value outside the table leaves the networks as they are
    }
    for (AdFormat f : AD_FORMATS) {
        if (known) Format(f).network = table[Slot(f)];
        if (!m_settings.m_adsToUse[Slot(f)]) Format(f).network = N::NONE;
    }
}

// ---- the ads system ----

void AdsManager::StartAdsSystem() {
    if (m_adsSystemStarted) return;
    m_adsSystemStarted = true;
    // Removed formats are settled as if present, so that a later RestoreAds finds them.
    if (is_ad_removed) ApplyNetworkTable(m_settings.m_adNetworksChoosen);
    if (!ApplyAnrRule()) ApplyRegionRule();
    DiscoverAdapters();
    RemoveUnsupportedFormats();
    for (AdFormat f : AD_FORMATS) m_startupNetworks[Slot(f)] = Format(f).network;
    m_startupNetworksKnown = true;
    if (is_ad_removed) DropRemovedFormats();
    SubscribeToSdkReadiness();
    SetAdapterIds();
    LogDeviceMemory();
    if (m_settings.m_avoidNoAdsPhaseForTest) m_adsConfig.SetAvoidNoAdsPhase();
    InitPhases();
    StartSdks();
    m_perFrameStep = true;
}

bool AdsManager::ApplyAnrRule() {
    // Without ANR detection there is no watchdog to ask: the user counts as one without ANRs.
    SystemControlQFN* watchdog = m_settings.m_detectANR ? SystemControlQFN::Instance.Get() : nullptr;
    if (!watchdog || !watchdog->HadANR()) return false;
    AdsNetworkType to;
    switch (m_adsConfig.ActionWithANR) {
        case ActionsWithANR::NOADS:
            Log("User experienced ANRs before, Ads will be disabled", AdFormat::NONE);
            to = AdsNetworkType::NONE;
            break;
        case ActionsWithANR::CHANGE_TO_LEVELPLAY:
            Log("User experienced ANRs before, Ads will be served by LevelPlay", AdFormat::NONE);
            to = AdsNetworkType::LEVELPLAY;
            break;
        default: Log("User experienced ANRs before, but Ads will continue normally", AdFormat::NONE); return false;
    }
    for (AdFormat f : AD_FORMATS)
        if (m_settings.m_adsToUse[Slot(f)]) Format(f).network = to;
    return true;
}

void AdsManager::ApplyRegionRule() {
    Engine::Android::JavaClass locale("java.util.Locale");
    const std::string code = locale.CallStaticObject("getDefault").CallString("getCountry");
    Engine::Log::Info("Locale country code: " + code);
    std::optional<std::string> country;
    if (!code.empty()) country = code;
    Region region = code == "RU" ? Region::RUSSIA : Region::NON_RUSSIA;
    if (m_settings.m_debugRegion != Region::NONE) {
        Log("FORCED REGION: " + ToString(m_settings.m_debugRegion), AdFormat::NONE);
        region = m_settings.m_debugRegion;
    }
    Log("Country: " + country.value_or("UNKNOWN") + ", Region: " + ToString(region), AdFormat::NONE);
    m_locationInfo = LocationInfo{country, region};
    if (region != Region::RUSSIA) return;
    for (AdFormat f : AD_FORMATS)
        if (m_settings.m_adsToUse[Slot(f)]) Format(f).network = AdsNetworkType::LEVELPLAY;
}

void AdsManager::DiscoverAdapters() {
    m_adapters.clear();
    std::vector<AdsNetwork*> found = gameObject().GetComponents<AdsNetwork>();
    // Fixed discovery order: AdMob, LevelPlay, XMediator, Playgap (the network numbers).
    std::stable_sort(found.begin(), found.end(), [](AdsNetwork* a, AdsNetwork* b) { return a->NetworkName() < b->NetworkName(); });
    for (AdsNetwork* adapter : found) {
        if (!adapter->IsSDKActive()) continue;
        if (!m_adapters.emplace(adapter->NetworkName(), adapter).second)
            Engine::Log::Error("[AdsManager] two adapters for " + ToString(adapter->NetworkName()) + " on one object; the second is ignored");
    }
}

void AdsManager::RemoveUnsupportedFormats() {
    for (AdFormat f : AD_FORMATS) {
        FormatState& state = Format(f);
        if (state.network == AdsNetworkType::NONE) continue;
        auto it = m_adapters.find(state.network);
        // A network without an active adapter cannot serve anything: the format goes, as an
        // unsupported one does.
        if (it == m_adapters.end())
            Engine::Log::Error("No active " + ToString(state.network) + " adapter for ad format: " + ToString(f));
        else if (!it->second->HasAd(f))
            Engine::Log::Error(ToString(state.network) + " does not support ad format: " + ToString(f));
        else
            continue;
        state.network = AdsNetworkType::NONE;
    }
}

void AdsManager::SubscribeToSdkReadiness() {
    m_readySubscriptions.clear();
    for (auto& [type, adapter] : m_adapters)
        m_readySubscriptions.emplace_back(adapter, adapter->OnSDKInitialized.Subscribe(*this, [this] { OnSDKReady(); }));
    for (AdFormat f : AD_FORMATS) {
        AdsNetwork* adapter = IsUsingAdFormat(f) ? AdapterFor(f) : nullptr;
        if (!adapter) continue;
        if (f == AdFormat::BANNER)
            adapter->OnSDKInitialized.Subscribe(*this, [this] { CheckBanner(); });
        else
            adapter->OnSDKInitialized.Subscribe(*this, [this, f] { RegisterUpdateRequest(f); });
    }
}

void AdsManager::SetAdapterIds() {
    for (auto& [type, adapter] : m_adapters) {
        if (m_settings.m_testAds)
            adapter->SetTestIds();
        else
            adapter->SetIds();
    }
}

void AdsManager::LogDeviceMemory() {
    const float gigabytes = static_cast<float>(Engine::Application::systemMemorySize()) * 0.0009765625f;
    Log("Device memory: " + NumberText(gigabytes) + " GB", AdFormat::NONE);
}

void AdsManager::StartSdks() {
    m_lastTimeFullScreenAdShown = -m_adsConfig.TimeBetweenFullScreenAds;
    m_adaptersInUse.clear();
    for (AdFormat f : AD_FORMATS) {
        AdsNetwork* adapter = IsUsingAdFormat(f) ? AdapterFor(f) : nullptr;
        if (adapter && std::find(m_adaptersInUse.begin(), m_adaptersInUse.end(), adapter) == m_adaptersInUse.end())
            m_adaptersInUse.push_back(adapter);
    }
    m_adaptersReady = 0;
    if (m_adaptersInUse.empty()) {
        Log("No ad format is in use: no ad network is started", AdFormat::NONE);
        return;
    }
    // The list is copied: an SDK that reports ready at once must not disturb the walk.
    const std::vector<AdsNetwork*> inUse = m_adaptersInUse;
    for (AdsNetwork* adapter : inUse) adapter->InitializeSDK();
}

void AdsManager::OnSDKReady() {
    if (++m_adaptersReady < static_cast<int>(m_adaptersInUse.size())) return;
    InitializationPass();
    for (auto& [adapter, id] : m_readySubscriptions)
        if (std::find(m_adaptersInUse.begin(), m_adaptersInUse.end(), adapter) != m_adaptersInUse.end()) adapter->OnSDKInitialized.Unsubscribe(id);
}

void AdsManager::CheckBanner() {
    if (IsUsingAdFormat(AdFormat::BANNER) && m_hasToShowBanner) ShowBanner(false);
}

}  // namespace Quillfen
