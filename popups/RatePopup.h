#pragma once
// The remote popup that invites the player to rate the app. Rating or "don't show again" ends it
// for good ("RateShown" = 1, across runs); a close button leaves it for a later moment.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "popups/RemoteConfigPopup.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class RatePopup : public RemoteConfigPopup {
public:
    static constexpr const char* PP_RateShown = "RateShown";

    struct Buttons {
        Engine::Button* rateButton = nullptr;
        Engine::Button* notShowAgainButton = nullptr;
        std::vector<Engine::Button*> closeButtons;
    };
    RatePopup(Setup setup, Buttons buttons);

    void SendEventOpen();
    static bool IsShown();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Start() override;

private:
    void Rate();
    void Decline();

    Engine::Ref<Engine::Button> rateButton;
    Engine::Ref<Engine::Button> notShowAgainButton;
    std::vector<Engine::Ref<Engine::Button>> closeButtons;
    Engine::SubscriptionId _openSubscription = 0;
};

}  // namespace Quillfen
