#pragma once
// Turns a back key pressed while no popup is open into the exit question. In kiosk mode the
// window's close button asks it too, and leaving may need a grown-up first (`beforeQuit`).
#include <functional>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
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
    // False on screens that ask the question only when the window is closed in kiosk mode.
    bool openOnBackKey = true;
    // The step between the exit button and quitting: it calls `quit` to go on, or never does.
    // None quits at once.
    std::function<void(std::function<void()> quit)> beforeQuit;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The panel looks at the back key after the popup manager has taken it (LateUpdate runs
    // after every Update), so the press that closes the last popup does not reopen this one.
    void LateUpdate() override;

    // Opens the exit question unless it is open already.
    void Ask();

private:
    void Exit();

    bool prevFrameWithPopupsClosed = false;
    Engine::SubscriptionId _closeRequested = 0;
};

}  // namespace Quillfen
