/*
 * Ends kiosk mode on a tap and keeps the button tappable just while that mode is on, by comparing
 * the two each frame.
 */
#include "parental/KioskOffButton.h"

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"

namespace Quillfen {

void KioskOffButton::Start() {
    if (auto* b = button.Get())
        b->onClick.Subscribe(*this, [] {
            // Update may not yet have greyed the button, so the mode is checked again here.
            if (!Engine::Application::kiosk()) return;
            Engine::Log::Info("[ParentalPanel] kiosk mode turned off by a grown-up");
            Engine::Application::SetKiosk(false);
        });
}

void KioskOffButton::Update() {
    if (auto* b = button.Get(); b && b->interactable() != Engine::Application::kiosk()) b->SetInteractable(Engine::Application::kiosk());
}

}  // namespace Quillfen
