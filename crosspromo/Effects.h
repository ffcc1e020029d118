#pragma once
// The small effects of the cross-promotion screens: a pulsing zoom, a wiggle, a constant
// rotation (the loading spinner) and clouds drifting across a button.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class GameObject;
class RawImage;
}  // namespace Engine

namespace Quillfen::CrossPromo {

// Every frame: scale 1 + variation * (sin(2 pi t) + 1) / 2 (period 1 s, game time).
Engine::Sequence Zoom(Engine::Ref<Engine::GameObject> target, float variation);
// Every frame: rotation amplitude * sin(pi t) degrees (period 2 s, game time).
Engine::Sequence Wiggle(Engine::Ref<Engine::GameObject> target, float amplitudeDegrees);

class LocalZoomEffectUI : public Engine::Component {
public:
    float m_maxScaleVariation = 0.5f;
    void OnEnable() override;
};

class LocalRotateUI : public Engine::Component {
public:
    float rotationSpeed = -200.f;  // degrees per second
    void Update() override;
};

// On a raw image: the texture drifts sideways, tiled `m_size` times each way.
class ButtonCloudsEffect : public Engine::Component {
public:
    float m_speed = 0.02f;
    float m_size = 2.f;
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::RawImage> m_rawImage;
    float m_UV = 0;
};

}  // namespace Quillfen::CrossPromo
