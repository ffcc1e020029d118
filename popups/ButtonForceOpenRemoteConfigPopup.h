#pragma once
// A button that opens a registered remote popup by its id, without conditions or queue.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class ButtonForceOpenRemoteConfigPopup : public Engine::Component {
public:
    ButtonForceOpenRemoteConfigPopup(Engine::Button* button, std::string popupName);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> _button;
    std::string _popupName;
    Engine::SubscriptionId _click = 0;
};

}  // namespace Quillfen
