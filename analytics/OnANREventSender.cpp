/*
 * Listens to the watchdog's ANR signal from start to destruction and forwards each detection
 * through EventManager, the count sent as text.
 */
#include "analytics/OnANREventSender.h"

#include <string>

#include "ads/SystemControlQFN.h"
#include "analytics/EventManager.h"

namespace Quillfen {

void OnANREventSender::Start() {
    if (SystemControlQFN* watchdog = SystemControlQFN::Instance.Get())
        _subscription = watchdog->OnANRDetected.Subscribe(*this, [this](int32_t count) { OnANRDetected(count); });
}

// The handler captures this, so the subscription must end before the component goes away.
void OnANREventSender::OnDestroy() {
    if (SystemControlQFN* watchdog = SystemControlQFN::Instance.Get()) watchdog->OnANRDetected.Unsubscribe(_subscription);
    _subscription = 0;
}

void OnANREventSender::OnANRDetected(int32_t anrCount) {
    if (EventManager::Instance) EventManager::Instance->Send("ANR", "count", std::to_string(anrCount));
}

}  // namespace Quillfen
