#pragma once
// Going back to the menu from a game scene: with an interstitial when one is due (the menu
// loads once it closes), else at once; the banner goes either way. A show that fails raises
// no close, so the menu loads then too; pressing home again never subscribes twice. With remote
// popups, those of the moment before an ad are shown first.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routine/Sequence.h"

namespace MainGame {

class MenuReturn {
public:
    static constexpr const char* MENU_SCENE = "01_Menu";

    // `owner` runs the wait for the interstitial; it must outlive the wait (the scene's manager).
    void GoToMenu(Engine::Component& owner);
    // Drops the subscription to the interstitial's close (the owner is going away).
    void Release();
    bool leaving() const { return _leaving; }
    bool waitingForInterstitial() const { return _closedSubscription != 0 || _heldByPopups; }

private:
    Engine::Sequence WatchShow();
    void LoadMenuAfterInterstitial();
    void LoadMenu();

    Engine::SubscriptionId _closedSubscription = 0;
    Engine::SequenceHandle _watch;
    bool _leaving = false;
    bool _heldByPopups = false;
};

}  // namespace MainGame
