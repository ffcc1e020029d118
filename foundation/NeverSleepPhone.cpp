/*
 * Reads the screen's refresh rate once, at start, so a later change of rate is not followed.
 */
#include "foundation/NeverSleepPhone.h"

#include "platform/device/Application.h"
#include "platform/device/Screen.h"

namespace Quillfen::Utils {

void NeverSleepPhone::Start() {
    Engine::Application::SetTargetFrameRate(Engine::Screen::refreshRate());
    Engine::Screen::SetNeverSleep(true);
}

}  // namespace Quillfen::Utils
