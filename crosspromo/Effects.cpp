/*
 * Animates the scale, rotation and texture offset of interface objects. Zoom and Wiggle compute
 * their pose from the time since they started, so frame rate does not change their speed, and they
 * end once the target is gone. The rotator and the clouds instead add a step to a stored value on
 * each tick.
 */
#include "crosspromo/Effects.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RawImage.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

namespace {
constexpr float PI = 3.14159265358979f;
}

// The sine starts at its midpoint: a variation of 0.5 swings between 1 and 1.5 and begins at 1.25,
// not at 1.
Sequence Zoom(Ref<GameObject> target, float variation) {
    const float start = Time::time();
    while (target) {
        float t = Time::time() - start;
        float s = 1 + variation * (std::sin(2 * PI * t) + 1) / 2;
        target->transform().SetLocalScale({s, s, s});
        co_await NextFrame{};
    }
}

Sequence Wiggle(Ref<GameObject> target, float amplitudeDegrees) {
    const float start = Time::time();
    while (target) {
        float t = Time::time() - start;
        target->transform().SetLocalRotation(amplitudeDegrees * std::sin(PI * t));
        co_await NextFrame{};
    }
}

void LocalZoomEffectUI::OnEnable() { StartSequence(Zoom(Ref<GameObject>(&gameObject()), m_maxScaleVariation)); }

void LocalRotateUI::Update() { transform().SetLocalRotation(transform().localRotation() + rotationSpeed * Time::deltaTime()); }

void ButtonCloudsEffect::Awake() { m_rawImage = GetComponent<RawImage>(); }

void ButtonCloudsEffect::FixedUpdate() {
    if (!m_rawImage) return;
    m_UV += m_speed * Time::fixedDeltaTime();
    m_UV = std::fmod(m_UV, 1.f);  // the same picture, without the number growing for ever
    m_rawImage->uvRect = {m_UV, 0, m_size, m_size};
}

}  // namespace Quillfen::CrossPromo
