/*
 * Sets the target frame rate once, from the refresh rate read at start.
 */
#include "game/menu/LaunchSettings.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"

void LaunchSettings::Start() { Engine::Application::SetTargetFrameRate(Engine::Screen::refreshRate()); }
