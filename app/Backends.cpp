/*
 * Picks the backend for a run; headless is tested first, so a windowed run that asks for
 * screenshots still gets the window backend.
 */
#include "app/Backends.h"

#include "platform/render/OffscreenBackend.h"
#include "platform/render/WindowBackend.h"

std::unique_ptr<Engine::Backend> CreateBackend(const Engine::LaunchOptions& options) {
    if (!options.headless) return std::make_unique<Engine::WindowBackend>();
    if (!options.screenshots.empty()) return std::make_unique<Engine::OffscreenBackend>();
    return std::make_unique<Engine::HeadlessBackend>();
}
