#pragma once
// Runs the app from parsed options: set-up, the frame loop, screenshots and a clean quit.
#include "platform/device/LaunchOptions.h"

int RunApp(const Engine::LaunchOptions& options);
