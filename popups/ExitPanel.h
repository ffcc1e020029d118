#pragma once
// Turns a back key pressed while no popup is open into the exit question.
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class Popup;

class ExitPanel : public Engine::Component {
public:
    // Scene set-up; call before the object wakes, or call Bind again.
    Engine::Ref<Popup> _popup;
    Engine::Ref<Engine::Button> exitButton;
    std::vector<Engine::Ref<Engine::Button>> closeButtons;

    void Awake() override;
    // The panel looks at the back key after the popup manager has taken it (LateUpdate runs
    // after every Update), so the press that closes the last popup does not reopen this one.
    void LateUpdate() override;

private:
    bool prevFrameWithPopupsClosed = false;
};

}  // namespace Quillfen
