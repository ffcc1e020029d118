#pragma once
// Reports a detected freeze (ANR) with the device's ANR count; bound in the scene to the
// watchdog's detection event.
#include <cstdint>

#include "platform/core/Component.h"

namespace Quillfen {

class OnANREventSender : public Engine::Component {
public:
    void OnANRDetected(int32_t anrCount);
};

}  // namespace Quillfen
