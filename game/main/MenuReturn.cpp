/*
 * Leaves for the menu by one of three ways: popups before an interstitial, the interstitial alone,
 * or straight away. Several signals can report the end of an ad, so they meet in
 * LoadMenuAfterInterstitial, and _leaving lets only the first one load the scene.
 */
#include "game/main/MenuReturn.h"

#include "ads/AdsManager.h"
#include "game/main/GameBanner.h"
#include "platform/core/SceneManager.h"
#include "popups/RemoteConfigPopupsManager.h"

namespace MainGame {

using Quillfen::AdsManager;

void MenuReturn::GoToMenu(Engine::Component& owner) {
    if (_leaving || _heldByPopups) return;
    AdsManager* ads = AdsManager::Instance.Get();
    auto* popups = Quillfen::RemoteConfigPopupsManager::Instance.Get();
    if (ads && ads->WillInterstitialBeShown() && popups) {
        // The popups of the moment, then the interstitial, then the menu.
        _heldByPopups = true;
        // The owner holds this object as a member, so testing the owner also covers the captured
        // this.
        Engine::Ref<Engine::Component> alive(&owner);
        popups->BeforeInterstitial([this, alive] {
            if (alive) LoadMenuAfterInterstitial();
        });
        return;
    }
    if (ads && ads->WillInterstitialBeShown()) {
        // Zero means no subscription, so a repeated call does not add a second one.
        if (_closedSubscription == 0)
            _closedSubscription = ads->OnInterstitialClosed.Subscribe(owner, [this] { LoadMenuAfterInterstitial(); });
        ads->ShowInterstitialAd();
        if (!ads->IsInterstitialShowing())
            LoadMenuAfterInterstitial();
        else if (!_watch.IsRunning())
            _watch = owner.StartSequence(WatchShow());
        return;
    }
    GameBanner::Destroy();
    LoadMenu();
}

// An interstitial that stops showing without its close event failed to show.
Engine::Sequence MenuReturn::WatchShow() {
    co_await Engine::WaitWhile([] { return AdsManager::Instance && AdsManager::Instance->IsInterstitialShowing(); });
    // Gives a close event one more frame to arrive; whichever comes second finds _leaving set and
    // does nothing.
    co_await Engine::NextFrame{};
    LoadMenuAfterInterstitial();
}

void MenuReturn::LoadMenuAfterInterstitial() {
    if (_leaving) return;
    GameBanner::Destroy();
    Release();
    LoadMenu();
}

void MenuReturn::Release() {
    if (_closedSubscription != 0 && AdsManager::Instance) AdsManager::Instance->OnInterstitialClosed.Unsubscribe(_closedSubscription);
    _closedSubscription = 0;
}

void MenuReturn::LoadMenu() {
    if (_leaving) return;
    _leaving = true;
    Engine::SceneManager::LoadScene(MENU_SCENE);
}

}  // namespace MainGame
