/*
 * Start prepares the filter and threshold that Update compares each frame's reading against.
 */
#include "foundation/Accelerometer.h"

#include "platform/core/Input.h"

namespace Quillfen::Utils {

void Accelerometer::Start() {
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    // Squared to match SqrMagnitude without a root: 2 becomes 4.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    // Starting from the current reading keeps gravity from counting as a shake.
    lowPassValue = Engine::Input::acceleration();
}

void Accelerometer::Update() {
    const Engine::Vector3 a = Engine::Input::acceleration();
    const float t = Engine::Mathf::Clamp01(lowPassFilterFactor);
    lowPassValue = lowPassValue + (a - lowPassValue) * t;
    const Engine::Vector3 delta = a - lowPassValue;
    if (delta.SqrMagnitude() >= shakeDetectionThreshold) OnShake.Invoke();
}

}  // namespace Quillfen::Utils
