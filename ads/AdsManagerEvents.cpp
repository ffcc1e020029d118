// What the manager does with the answers an adapter sends back. Each answer is logged with
// its prefix and the callback record, with its format as context.
#include "ads/AdsManager.h"
#include "platform/core/Time.h"

namespace Quillfen {

namespace {
void Raise(const Engine::Event<>& e) {
    if (e.HasSubscribers()) e.Invoke();
}
}  // namespace

void AdsManager::InterstitialOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnLoadedEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    Format(AdFormat::INTERSTITIAL).requested = false;
    Raise(OnInterstitialLoaded);
    AdvanceRequestQueue();
}

void AdsManager::InterstitialOnLoadFailed(const AdCallbackInfo& info) {
    Log("[Interstitial.OnFailedToLoadEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    OnAnswerFailed(AdFormat::INTERSTITIAL);
}

void AdsManager::InterstitialOnShowEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnShowEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    Format(AdFormat::INTERSTITIAL).showing = true;
}

void AdsManager::InterstitialOnFailedToShowEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnFailedToShowEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    Format(AdFormat::INTERSTITIAL).showing = false;
}

void AdsManager::InterstitialOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnImpressionRecordedEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    Raise(OnInterstitialImpression);
}

void AdsManager::InterstitialOnClosedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnClosedEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    m_lastTimeFullScreenAdShown = static_cast<float>(Engine::Time::realtimeSinceStartup());
    Format(AdFormat::INTERSTITIAL).showing = false;
    Raise(OnInterstitialClosed);
    RegisterUpdateRequest(AdFormat::INTERSTITIAL);
}

void AdsManager::InterstitialOnClickedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnClickedEvent]" + info.Display(), AdFormat::INTERSTITIAL);
    m_appPausedInternally = true;
    Raise(OnInterstitialClicked);
}

}  // namespace Quillfen
