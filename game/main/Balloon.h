#pragma once
// The balloons of the main game. The spawner takes one from its pool, calls Init with the
// content index to show and lets it rise; a touch pops it, or, when it carries the target,
// sends it flying to the target picture.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class SpriteRenderer;
}

namespace MainGame {

class Balloon : public Engine::Component, public Engine::IPointerDownHandler {
public:
    // Next drawing order; shared by every main-game balloon and only grows.
    static inline int sortOrder = 0;

    Engine::SpriteRenderer* _spriteRenderer = nullptr;  // the body, set by the template

    virtual void Init(int index);
    void OnPointerDown(const Engine::PointerEventData& eventData) override;

    int index() const { return _index; }
    // Whether this balloon shows the current target.
    bool IsTarget() const;

    static constexpr const char* LAYER_BALLOON = "Balloon";
    static constexpr const char* LAYER_UI = "UI";
    // The object layer of balloons: they are touched, never pushed, so they collide with no
    // layer and stay out of the physics pair finding.
    static constexpr const char* PHYSICS_LAYER = "TouchOnly";
    static constexpr float FLIGHT_SECONDS = 0.8f;

protected:
    // Gives `renderer` the next drawing order.
    static void TakeNextOrder(Engine::SpriteRenderer& renderer);
    void SetLayerOfAllRenderers(const char* layer);
    // Burst at the balloon, the "explotion" sound; the caller releases the balloon.
    void Burst();
    void ReleaseToPool();

    int _index = 0;

private:
    void FlyToTarget();
};

// A coloured balloon with a face that blinks: frame 1 for 1.5 s, frame 2 for 0.5 s.
class BalloonFace : public Balloon {
public:
    Engine::SpriteRenderer* _faceRenderer = nullptr;
    bool face1 = true;
    std::shared_ptr<Engine::Sprite> _faceSprite1, _faceSprite2;

    void Init(int index) override;

private:
    Engine::Sequence FaceAnimation();
    Engine::SequenceHandle _faceSequence;
};

// A content picture (a letter, fruit, a vehicle...) on a balloon of a random colour.
class BalloonLetter : public Balloon {
public:
    Engine::SpriteRenderer* _letterRenderer = nullptr;
    void Init(int index) override;
};

class BalloonNumber : public Balloon {
public:
    void Init(int index) override;
};

class BalloonShape : public Balloon {
public:
    void Init(int index) override;
};

// The coloured balloons that rise during the celebration; a touch only bursts them.
class BalloonCelebration : public Balloon {
public:
    void Init(int index) override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
};

}  // namespace MainGame
