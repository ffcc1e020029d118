#pragma once
// Reports a detected freeze (ANR) with the device's ANR count. It binds itself to the ANR
// watchdog's detection event when it starts, as the scene wires the two together.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quillfen {

class OnANREventSender : public Engine::Component {
public:
    void OnANRDetected(int32_t anrCount);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Quillfen
