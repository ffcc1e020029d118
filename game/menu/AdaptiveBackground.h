#pragma once
// Stretches a sliced or tiled background sprite over the whole view of the main camera.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Camera;
class SpriteRenderer;
}

class AdaptiveBackground : public Engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
};
