#pragma once
// Raises the system's low-memory warning at a chosen game time, from --low-memory-at=SECONDS,
// so runs of the app can reach the low-memory paths.
#include <optional>

#include "platform/core/Component.h"

namespace Quillfen {

class LowMemorySimulation : public Engine::Component {
public:
    // The time from the command line; none when absent or not a number.
    static std::optional<float> RequestedTime();

    std::optional<float> raiseAt;
    void Awake() override;
    void Update() override;
};

}  // namespace Quillfen
