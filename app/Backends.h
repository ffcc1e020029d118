#pragma once
#include <memory>

#include "platform/core/Backend.h"
#include "platform/device/LaunchOptions.h"

// The window backend; headless runs draw nothing (fast) unless they ask for screenshots, which
// an offscreen software renderer at --size (default 1280x720) then draws.
std::unique_ptr<Engine::Backend> CreateBackend(const Engine::LaunchOptions& options);
