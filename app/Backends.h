#pragma once
#include <memory>

#include "platform/core/Backend.h"
#include "platform/device/LaunchOptions.h"

// The window backend, or the headless one for --headless.
std::unique_ptr<Engine::Backend> CreateBackend(const Engine::LaunchOptions& options);
