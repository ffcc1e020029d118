#pragma once
// Links one popup of the scene to one entry of the remote popups configuration (by its id). When
// it starts it registers with the RemoteConfigPopupsManager, which then offers it at the game
// moments its entry names; it opens there when the player's history meets the entry's conditions
// and no popup of higher priority is shown first. When it goes, it withdraws itself.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "popups/PopupConditions.h"

namespace Quillfen {

class Popup;
class RemoteConfigPopupsManager;

class RemoteConfigPopup : public Engine::Component {
public:
    using GameMoment = Quillfen::GameMoment;
    using Conditions = Quillfen::Conditions;

    // What the scene sets.
    struct Setup {
        Popup* popup = nullptr;
        std::string popupName;  // its id in the configuration
        int priority = 0;       // higher is shown first
    };
    explicit RemoteConfigPopup(Setup setup);

    Popup* popup() const;
    const std::string& popupName() const { return _popupName; }
    int priority() const { return _priority; }
    // The entry's conditions, filled at registration.
    std::vector<Conditions> conditions;

    void OnDestroy() override;

protected:
    // The start step: registers now, or once the configuration has been read. A derived class
    // may run it only when it chooses to.
    void Start() override;
    // Withdraws from every game moment (it stays registered, so it can still be forced open).
    void UnsubscribeToEvents();

private:
    friend class RemoteConfigPopupsManager;
    void Register();
    void ShowIfConditionsMet(GameMoment moment);
    void Withdraw();

    Engine::Ref<Popup> _popup;
    std::string _popupName;
    int _priority = 0;
    Engine::SubscriptionId _infoReadySubscription = 0;
    std::array<uint64_t, GAME_MOMENT_COUNT> _momentSubscriptions{};  // 0: not subscribed
};

}  // namespace Quillfen
