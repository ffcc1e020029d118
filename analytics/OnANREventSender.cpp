#include "analytics/OnANREventSender.h"

#include <string>

#include "analytics/EventManager.h"

namespace Quillfen {

void OnANREventSender::OnANRDetected(int32_t anrCount) {
    if (EventManager::Instance) EventManager::Instance->Send("ANR", "count", std::to_string(anrCount));
}

}  // namespace Quillfen
