#pragma once
// A balloon of the classic mode: blown up where the child touched, pushed a little, then left
// to the physics (it floats up gently and bounces off the walls); a touch pops it.
#include <memory>

#include "game/main/BalloonContent.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Rigidbody2D;
class SpriteRenderer;
class Sprite;
}  // namespace Engine

namespace ClassicBalloons {

class Balloon : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::SpriteRenderer* _faceRenderer = nullptr;
    std::shared_ptr<Engine::Sprite> _faceSprite1, _faceSprite2;
    Engine::Rigidbody2D* _rb = nullptr;
    bool face1 = true;
    // Drawing order shared by classic balloons; only grows.
    static inline int sortOrder = 0;

    // The push of Init for two draws in {-1, 0}: normalised, or zero when both are 0.
    static Engine::Vector2 PushDirection(int x, int y);

    void Awake() override;
    void LateUpdate() override;
    void Init(const MainGame::SO_BalloonFace& balloonData);
    void OnPointerDown(const Engine::PointerEventData& eventData) override;

private:
    Engine::Sequence FaceAnimation();
    void KeepOnScreen();
    Engine::SequenceHandle _faceSequence;
};

}  // namespace ClassicBalloons
