/*
 * Raises one simulated low-memory signal at a set time, taken from raiseAt or, if that is empty,
 * from the launch options.
 */
#include "analytics/LowMemorySimulation.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"

namespace Quillfen {

std::optional<float> LowMemorySimulation::RequestedTime() {
    const auto& extra = Engine::LaunchOptions::Current().extra;
    auto it = extra.find("low-memory-at");
    if (it == extra.end()) return std::nullopt;
    char* end = nullptr;
    float seconds = std::strtof(it->second.c_str(), &end);
    // The whole text must be a number: "12.5" passes, "12s" stops at the s.
    if (it->second.empty() || *end != '\0' || seconds < 0) {
        Engine::Log::Warning("[LowMemorySimulation] --low-memory-at needs a number of seconds, not '" + it->second + "'");
        return std::nullopt;
    }
    return seconds;
}

void LowMemorySimulation::Awake() {
    if (!raiseAt) raiseAt = RequestedTime();
}

void LowMemorySimulation::Update() {
    // The small tolerance absorbs float rounding in the clock.
    if (!raiseAt || Engine::Time::time() + 1e-4f < *raiseAt) return;
    // Cleared before raising, so the signal fires once.
    raiseAt.reset();
    Engine::Application::RaiseLowMemory();
}

}  // namespace Quillfen
