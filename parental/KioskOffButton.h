#pragma once
// The parental panel's way out of kiosk mode: a tap turns kiosk mode off for the rest of the
// run (the window goes back to the desktop's and its close button quits again). The button can
// be tapped while kiosk mode is on; the panel shows it only in runs that start in kiosk mode.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class KioskOffButton : public Engine::Component {
public:
    // Scene set-up, before the first frame.
    Engine::Ref<Engine::Button> button;

    void Start() override;
    void Update() override;
};

}  // namespace Quillfen
