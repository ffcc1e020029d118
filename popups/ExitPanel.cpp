/*
 * Opens the exit popup on the back key or on a request to close the application, and quits from
 * its exit button. LateUpdate handles the key, Ask the close request, and Exit passes through
 * `beforeQuit` when one is set.
 */
#include "popups/ExitPanel.h"
#include "platform/core/Input.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"

using namespace Engine;

namespace Quillfen {

void ExitPanel::Awake() {
    if (auto* exit = exitButton.Get()) exit->onClick.Subscribe(*this, [this] { Exit(); });
    for (auto& b : closeButtons)
        if (auto* button = b.Get())
            button->onClick.Subscribe(*this, [this] {
                if (auto* popup = _popup.Get()) popup->Close();
            });
}

void ExitPanel::OnEnable() { _closeRequested = Application::closeRequested().Subscribe(*this, [this] { Ask(); }); }

void ExitPanel::OnDisable() {
    Application::closeRequested().Unsubscribe(_closeRequested);
    _closeRequested = 0;
}

void ExitPanel::LateUpdate() {
    // The flag still describes the previous frame. If the key closes the last popup in frame 10,
    // the flag from frame 9 is false and nothing opens; a press in frame 11 does open the
    // question.
    if (openOnBackKey && Input::GetKeyDown(KeyCode::Escape) && prevFrameWithPopupsClosed && Application::isFocused())
        if (auto* popup = _popup.Get()) popup->Open();
    auto* manager = PopupManager::Instance.Get();
    // Without a manager the flag is false, so the back key opens nothing.
    prevFrameWithPopupsClosed = manager && manager->openPopupCount() == 0;
}

void ExitPanel::Ask() {
    auto* popup = _popup.Get();
    if (!popup || popup->isOpen()) return;
    popup->Open();
}

void ExitPanel::Exit() {
    if (!beforeQuit) {
        Application::Quit();
        return;
    }
    beforeQuit([] { Application::Quit(); });
}

}  // namespace Quillfen
