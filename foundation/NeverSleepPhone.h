#pragma once
// Runs at the screen's refresh rate and keeps the screen from dimming or sleeping.
#include "platform/core/Component.h"

namespace Quillfen::Utils {

class NeverSleepPhone : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Quillfen::Utils
