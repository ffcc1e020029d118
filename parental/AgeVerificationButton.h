#pragma once
// A button whose action waits behind the age gate: a click registers the action with the gate
// and opens the gate's popup; the action runs after a correct answer, or never if the gate
// closes otherwise.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class AgeVerificationButton : public Engine::Component {
public:
    // Scene set-up, before the first frame.
    Engine::Ref<Engine::Button> button;
    Engine::Event<> onClickAfterAgeVerification;

    void Start() override;
    void OnDisable() override;

private:
    void Click();
    void Continue();
    void Unsubscribe();
    Engine::SubscriptionId _continuation = 0;
};

}  // namespace Quillfen
