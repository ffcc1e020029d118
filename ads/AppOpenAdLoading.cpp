/*
 * Fires the stop and init events back to back at start. The separate waiting flow shares two flags
 * with its handlers: _waiting says the app is still held, _adShown that an ad was requested.
 * Together they let either the ad's close or the time-out release the app, not both.
 */
#include "ads/AppOpenAdLoading.h"

#include <algorithm>

#include "ads/AdsManager.h"

namespace Quillfen {

void AppOpenAdLoading::Awake() {
    if (Engine::GameObject* overlay = loadingOverlay.Get()) overlay->SetActive(false);
}

void AppOpenAdLoading::Start() {
    if (m_StopApp.HasSubscribers()) m_StopApp.Invoke();
    // Asked and not acted on: the app goes on whether or not app-open ads are used.
    if (AdsManager* manager = AdsManager::Instance.Get()) (void)manager->IsUsingAdFormat(AdFormat::APP_OPEN_AD);
    if (m_InitApp.HasSubscribers()) m_InitApp.Invoke();
}

void AppOpenAdLoading::OnDestroy() {
    if (AdsManager* manager = AdsManager::Instance.Get()) {
        manager->OnAppOpenAdLoaded.Unsubscribe(_loadedSubscription);
        manager->OnAppOpenAdClosed.Unsubscribe(_closedSubscription);
    }
    _loadedSubscription = _closedSubscription = 0;
}

Engine::Sequence AppOpenAdLoading::WaitForAppOpenAd() {
    AdsManager* manager = AdsManager::Instance.Get();
    if (Engine::GameObject* overlay = loadingOverlay.Get()) overlay->SetActive(true);
    _waiting = true;
    _adShown = false;
    // Subscribed before any show, so the close cannot be missed.
    if (manager) _closedSubscription = manager->OnAppOpenAdClosed.Subscribe(*this, [this] { OnAppOpenAdClosed(); });
    if (manager && manager->IsAppOpenAdLoaded()) {
        co_await Engine::WaitForSeconds(1);
        _adShown = true;
        manager->ShowAppOpenAd();
        co_return;  // the close continues the app
    }
    if (manager) _loadedSubscription = manager->OnAppOpenAdLoaded.Subscribe(*this, [this] { OnAppOpenAdLoaded(); });
    // A setting of 0.5 waits 1 second and one of 30 waits 10.
    const float limit = std::clamp(m_maxTimeInSeconds, 1.f, 10.f);
    co_await Engine::WaitForSeconds(limit);
    // Once an ad has been requested, its close continues the app instead.
    if (_waiting && !_adShown) Continue();
}

void AppOpenAdLoading::OnAppOpenAdLoaded() {
    // A load after the time-out, or a second one, shows nothing.
    if (!_waiting || _adShown) return;
    // Set before the show so that the time-out leaves the ad alone.
    _adShown = true;
    if (AdsManager* manager = AdsManager::Instance.Get()) manager->ShowAppOpenAd();
}

void AppOpenAdLoading::OnAppOpenAdClosed() {
    if (_waiting) Continue();
}

void AppOpenAdLoading::Continue() {
    _waiting = false;
    if (Engine::GameObject* overlay = loadingOverlay.Get()) overlay->SetActive(false);
    if (m_InitApp.HasSubscribers()) m_InitApp.Invoke();
}

}  // namespace Quillfen
