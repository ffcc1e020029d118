#pragma once
// The button that lets the user open the consent form again. It shows only once the consent
// service has said a privacy-options entry point is required.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Quillfen {

class ModifyConsentButton : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _buttonObject;

    void Start() override;
    void OnDestroy() override;
    void OnConsentFormModificationEnabled();
    // Wired to the button's click.
    void ButtonClick();

private:
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Quillfen
