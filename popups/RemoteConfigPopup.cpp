/*
 * Carries a popup from its configuration entry to the manager's set of popups whose conditions are
 * met. Start waits, if needed, until the configuration is read; Register then takes the entry's
 * conditions and subscribes to the game moments they name. A raised moment checks those conditions
 * and hands the popup to the manager instead of opening it here. A stored subscription id of 0
 * means none is held, which keeps repeated calls from subscribing twice.
 */
#include "popups/RemoteConfigPopup.h"

#include <set>

#include "platform/core/Log.h"
#include "popups/Popup.h"
#include "popups/RemoteConfigPopupsManager.h"

namespace Quillfen {

RemoteConfigPopup::RemoteConfigPopup(Setup setup) : _popup(setup.popup), _popupName(std::move(setup.popupName)), _priority(setup.priority) {}

Popup* RemoteConfigPopup::popup() const { return _popup.Get(); }

void RemoteConfigPopup::Start() {
    auto* manager = RemoteConfigPopupsManager::Instance.Get();
    if (!manager) return;
    if (manager->isPopUpInfoReady()) {
        Register();
        return;
    }
    if (_infoReadySubscription == 0)
        _infoReadySubscription = manager->OnPopupInfoReady.Subscribe(*this, [this] {
            // The manager clears this event right after raising it, so the id is spent and must
            // not be unsubscribed later.
            _infoReadySubscription = 0;
            Register();
        });
}

void RemoteConfigPopup::Register() {
    auto* manager = RemoteConfigPopupsManager::Instance.Get();
    if (!manager) return;
    std::optional<std::vector<Conditions>> found = manager->ValidatePopup(*this);
    // A name without an entry, or one already registered, leaves the list empty, and no moment is
    // subscribed below.
    conditions = found ? std::move(*found) : std::vector<Conditions>{};
    std::set<GameMoment> moments;
    for (const Conditions& c : conditions) {
        std::optional<GameMoment> moment = ParseGameMoment(c.game_moment);
        if (!moment) {
            Engine::Log::Error("[RemoteConfigPopUp] ERROR: 'game_moment' not properly set. Read value: " + c.game_moment);
            continue;
        }
        moments.insert(*moment);
    }
    // Conditions that share a moment were merged by the set: three conditions naming two moments
    // give two subscriptions.
    for (GameMoment m : moments) {
        auto& id = _momentSubscriptions[static_cast<size_t>(m)];
        if (id == 0) id = manager->SubscribeToGameMoment(m, [this](GameMoment raised) { ShowIfConditionsMet(raised); });
    }
}

void RemoteConfigPopup::ShowIfConditionsMet(GameMoment moment) {
    Popup* p = popup();
    auto* manager = RemoteConfigPopupsManager::Instance.Get();
    if (!manager || (p && p->isOpen())) return;
    const char* name = ToString(moment);
    // The conditions are alternatives: the first one that names this moment and holds is enough.
    for (const Conditions& c : conditions)
        if (c.game_moment == name && manager->CheckConditions(c)) {
            manager->AddToConditionMetSet(*this);
            return;
        }
}

void RemoteConfigPopup::UnsubscribeToEvents() {
    auto* manager = RemoteConfigPopupsManager::Instance.Get();
    if (!manager) return;
    if (_infoReadySubscription != 0) manager->OnPopupInfoReady.Unsubscribe(_infoReadySubscription);
    _infoReadySubscription = 0;
    for (int m = 0; m < GAME_MOMENT_COUNT; ++m) {
        auto& id = _momentSubscriptions[static_cast<size_t>(m)];
        if (id != 0) manager->UnsubscribeToGameMoment(static_cast<GameMoment>(m), id);
        id = 0;
    }
}

void RemoteConfigPopup::Withdraw() {
    UnsubscribeToEvents();
    // A popup refused as a duplicate shares its name with the registered one; the IsAdded test
    // keeps it from removing the other's registration.
    if (auto* manager = RemoteConfigPopupsManager::Instance.Get(); manager && manager->IsAdded(*this)) manager->Remove(*this);
}

void RemoteConfigPopup::OnDestroy() { Withdraw(); }

}  // namespace Quillfen
