#include "game/menu/MenuReadyProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"

// Update runs from the frame after the menu's objects started: its buttons are live then.
void MenuReadyProbe::Update() {
    Engine::Log::Info("[MenuReadyProbe] menu interactive at frame " + std::to_string(Engine::Time::frameCount()));
    Engine::Application::Quit();
    SetEnabled(false);
}
