#pragma once
// The touch area of the classic mode: a press on the empty screen blows up a balloon there;
// a drag leaves a trail of bubbles. A child who has not touched anything yet gets a hint: after
// a few seconds a first balloon blows up by itself in the middle of the screen.
#include <memory>

#include "game/main/BubbleTrail.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/PointerEvents.h"

namespace ClassicBalloons {

class Balloon;

class Spawner : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IDragHandler {
public:
    static inline Spawner* Instance = nullptr;
    using BalloonPool = Engine::ObjectPool<Engine::Ref<Balloon>>;
    static constexpr float FIRST_HINT_SECONDS = 3.f;

    std::unique_ptr<BalloonPool> balloonsPool;
    std::unique_ptr<MainGame::BubbleTrail::BubblePool> bubblesPool;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;

private:
    void TakeBalloon(Balloon& balloon);
    void BlowUpAt(Engine::Vector3 world);
    double _startedAt = -1;
    bool _touched = false;  // by the child, or the hint has shown the way
};

}  // namespace ClassicBalloons
