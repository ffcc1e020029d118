#pragma once
// Sizes its camera so that exactly `sceneWidth` world units fit across the screen, from the
// start and again whenever the window changes size.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Camera;
}

class MatchWidth : public Engine::Component {
public:
    float sceneWidth = 13.f;

    void Start() override;
    void Update() override;

private:
    void Fit();
    Engine::Ref<Engine::Camera> _camera;
    int _width = 0, _height = 0;  // the screen it was fitted to
};
