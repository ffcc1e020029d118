/*
 * Subscribes to the system's low-memory signal at start, drops the subscription on destruction,
 * and reports the first warning through EventManager with the device's memory and model. A flag
 * stops later warnings.
 */
#include "analytics/OnLowMemoryEventSender.h"

#include <cmath>

#include "analytics/EventManager.h"
#include "platform/device/Application.h"

namespace Quillfen {

void OnLowMemoryEventSender::Start() {
    _subscription = Engine::Application::lowMemory().Subscribe(*this, [this] { OnLowMemory(); });
}

void OnLowMemoryEventSender::OnDestroy() { Engine::Application::lowMemory().Unsubscribe(_subscription); }

std::string OnLowMemoryEventSender::MemoryGigabytesText(int megabytes) {
    // 1536 MB is 1.5 and gives "2"; 2560 MB is 2.5 and gives "2" as well.
    float gigabytes = static_cast<float>(megabytes) * (1.0f / 1024.0f);
    // nearbyint rounds in the default mode: to nearest, ties to even.
    return std::to_string(static_cast<long>(std::nearbyint(gigabytes)));
}

void OnLowMemoryEventSender::OnLowMemory() {
    if (m_hasLowMemoryWarning) return;
    // Set before the manager is looked up, so a second warning ends above whatever happened to the
    // first.
    m_hasLowMemoryWarning = true;
    if (!EventManager::Instance) return;
    EventManager::Instance->Send("low_memory", {
        EventManager::Parameter("memory", MemoryGigabytesText(Engine::Application::systemMemorySize())),
        EventManager::Parameter("model", Engine::Application::deviceModel()),
        EventManager::Parameter("action", "none"),
    });
}

}  // namespace Quillfen
