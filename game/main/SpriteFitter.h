#pragma once
// Keeps a sprite renderer at a fixed world height whatever picture it is given, with the
// picture's own proportions (content pictures come in different pixel sizes).
#include <memory>

#include "platform/core/Component.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MainGame {

class SpriteFitter : public Engine::Component {
public:
    explicit SpriteFitter(Engine::SpriteRenderer* renderer = nullptr, float worldHeight = 1) : _renderer(renderer), _height(worldHeight) {}
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    Engine::SpriteRenderer* _renderer;
    float _height;
    const Engine::Sprite* _fitted = nullptr;
};

}  // namespace MainGame
