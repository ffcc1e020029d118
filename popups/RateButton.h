#pragma once
// A button that starts the store rating flow, telling the ads manager first that the app leaves
// on purpose (the review card or the store page), so no app-open ad follows the return.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class RateButton : public Engine::Component {
public:
    explicit RateButton(Engine::Button* button);

    void Awake() override;
    void ClickRate();

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Quillfen
