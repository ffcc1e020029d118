// Requests: one ad of each used format is kept loaded by per-frame checks, registered when the
// format's adapter reports its SDK ready. At most one create call is outstanding at any time;
// the others wait in a first-in first-out queue. Banners are asked for on demand.
#include <chrono>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"

namespace Quillfen {

void AdsManager::RegisterUpdateRequest(AdFormat format) {
    if (format == AdFormat::BANNER || !IsUsingAdFormat(format)) return;
    FormatState& f = Format(format);
    if (f.check != 0) return;  // listed once
    f.check = OnUpdateRequestCheck.Subscribe(*this, [this, format] { UpdateRequest(format); });
}

void AdsManager::RemoveUpdateRequest(AdFormat format) {
    if (FormatIndex(format) < 0) return;
    FormatState& f = Format(format);
    OnUpdateRequestCheck.Unsubscribe(f.check);
    f.check = 0;
}

bool AdsManager::IsAdFormatRequested(AdFormat format) {
    if (!Format(format).requested) return false;
    Log(ToString(format) + " ad already requested and waiting for response", format);
    return true;
}

bool AdsManager::IsAnyFormatRequested() const {
    for (const FormatState& f : m_formats)
        if (f.requested) return true;
    return false;
}

// The conditions of each format's check, in order; the first that fails ends the check for
// this frame. Interstitial and rewarded may ask again exactly at the interval, the others only
// after it.
void AdsManager::UpdateRequest(AdFormat format) {
    AdsNetwork* adapter = AdapterFor(format);
    if (!adapter) return;
    FormatState& f = Format(format);
    const bool noAdsPhase = m_currentAdPhase == AdPhase::NO_ADS;
    const double interval = m_settings.m_timeBetweenAdRequests;
    const double elapsed = RealNow() - f.lastRequestTime;
    const bool atInterval = format == AdFormat::INTERSTITIAL || format == AdFormat::REWARDED;
    const bool phaseBound = format == AdFormat::INTERSTITIAL || format == AdFormat::APP_OPEN_AD || format == AdFormat::NATIVE_AD;
    if (phaseBound && noAdsPhase) return;
    if (atInterval ? interval > elapsed : interval >= elapsed) return;
    if (format != AdFormat::NATIVE_AD && f.showing) return;
    if (IsAdFormatRequested(format)) return;
    const bool loaded = adapter->IsAdLoaded(format);
    switch (format) {
        case AdFormat::INTERSTITIAL:
        case AdFormat::REWARDED:
        case AdFormat::REWARDED_INTERSTITIAL: {
            // By slot: interstitial, rewarded, rewarded interstitial.
            static constexpr const char* ALREADY_LOADED[] = {
                "Interstitial already loaded. Request interstitial cancelled", "Rewarded already loaded. Request rewarded cancelled",
                "Rewarded Interstitial already loaded. Request rewarded interstitial cancelled"};
            static constexpr const char* REQUESTING[] = {nullptr, "Requesting rewarded ad...", "Requesting rewarded interstitial ad..."};
            const size_t i = Slot(format) - Slot(AdFormat::INTERSTITIAL);
            if (loaded) {
                Log(ALREADY_LOADED[i], format);
                return;
            }
            Log(REQUESTING[i] ? REQUESTING[i] : ToString(m_currentAdPhase), format);  // an interstitial names the phase
            break;
        }
        case AdFormat::APP_OPEN_AD:
            if (loaded) {
                const double hours = AppOpenAdAgeHours();
                if (hours < APP_OPEN_ADD_MAX_HOURS_LOADED) {
                    Log("OpenAppAd already loaded. Request APP_OPEN_AD cancelled", format);
                    return;
                }
                Log(NumberText(hours) + " passed since last APP_OPEN_AD loaded. Destroying APP_OPEN_AD", format);
                adapter->SystemDestroy(format);
            }
            Log("Requesting new APP_OPEN_AD...", format);
            break;
        case AdFormat::NATIVE_AD:
            ForgetNativeAdResources();
            if (loaded) adapter->SystemDestroy(format);
            break;
        default: return;
    }
    IssueRequest(format, *adapter);
    RemoveUpdateRequest(format);
}

double AdsManager::AppOpenAdAgeHours() const {
    if (!m_appOpenAdLoadedAt) return 0.0;
    return std::chrono::duration<double, std::ratio<3600>>(m_utcNow() - *m_appOpenAdLoadedAt).count();
}

void AdsManager::IssueRequest(AdFormat format, AdsNetwork& adapter) {
    const bool wait = IsAnyFormatRequested();
    // Marked before the call, so an answer given inside the create call finds it requested.
    FormatState& f = Format(format);
    f.requested = true;
    f.lastRequestTime = RealNow();
    Engine::Ref<AdsNetwork> target(&adapter);
    if (wait) {
        ad_request_queue.emplace_back([target, format] {
            if (AdsNetwork* a = target.Get()) a->SystemCreate(format);
        });
        return;
    }
    adapter.SystemCreate(format);
}

void AdsManager::AdvanceRequestQueue() {
    if (ad_request_queue.empty()) return;
    auto next = std::move(ad_request_queue.front());
    ad_request_queue.pop_front();
    next();
}

void AdsManager::RequestBanner() {
    if (IsAdFormatRequested(AdFormat::BANNER)) return;
    AdsNetwork* adapter = AdapterFor(AdFormat::BANNER);
    if (!adapter || !adapter->IsSDKInitialized()) return;
    IssueRequest(AdFormat::BANNER, *adapter);
}

void AdsManager::OnAnswerFailed(AdFormat format) {
    Format(format).requested = false;
    AdvanceRequestQueue();
    RegisterUpdateRequest(format);
}

}  // namespace Quillfen
