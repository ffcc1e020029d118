#pragma once
// Sizes its camera so that exactly `sceneWidth` world units fit across the screen.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Camera;
}

class MatchWidth : public Engine::Component {
public:
    float sceneWidth = 13.f;

    void Start() override;

private:
    Engine::Ref<Engine::Camera> _camera;
};
