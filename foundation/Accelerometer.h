#pragma once
// Shake detection: a low-pass filter follows the acceleration, and a frame whose reading
// differs from the filtered value by the threshold or more raises OnShake.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Quillfen::Utils {

class Accelerometer : public Engine::Component {
public:
    Engine::Event<> OnShake;
    float shakeDetectionThreshold = 2;  // in g; squared at start
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1;
    float lowPassFilterFactor = 1;
    Engine::Vector3 lowPassValue{};

    void Start() override;
    void Update() override;
};

}  // namespace Quillfen::Utils
