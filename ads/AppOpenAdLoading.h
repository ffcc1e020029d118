#pragma once
// Brackets the app's start with two scene-wired reactions: one that holds the app and one that
// lets it go on. Both run when the component starts, so the app never waits for an ad; the
// loading overlay stays hidden. App-open ads are shown on the return to the foreground.
// The waiting flow (overlay up until an app-open ad shows and closes, or a time-out) exists
// for builds that want it but is not started here.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class AppOpenAdLoading : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> loadingOverlay;
    float m_maxTimeInSeconds = 2;  // 1 to 10
    Engine::Event<> m_StopApp;
    Engine::Event<> m_InitApp;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The flow nothing starts in this build: show the overlay and wait for an app-open ad.
    Engine::Sequence WaitForAppOpenAd();

private:
    void OnAppOpenAdLoaded();
    void OnAppOpenAdClosed();
    void Continue();
    Engine::SubscriptionId _loadedSubscription = 0, _closedSubscription = 0;
    bool _waiting = false, _adShown = false;
};

}  // namespace Quillfen
