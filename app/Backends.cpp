#include "app/Backends.h"

std::unique_ptr<Engine::Backend> CreateBackend(const Engine::LaunchOptions&) {
    return std::make_unique<Engine::HeadlessBackend>();
}
