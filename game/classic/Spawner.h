#pragma once
// The touch area of the classic mode: a press on the empty screen blows up a balloon there;
// a drag leaves a trail of bubbles.
#include <memory>

#include "game/main/BubbleTrail.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/PointerEvents.h"

namespace ClassicBalloons {

class Balloon;

class Spawner : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IDragHandler {
public:
    static inline Spawner* Instance = nullptr;
    using BalloonPool = Engine::ObjectPool<Engine::Ref<Balloon>>;

    std::unique_ptr<BalloonPool> balloonsPool;
    std::unique_ptr<MainGame::BubbleTrail::BubblePool> bubblesPool;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;

private:
    void TakeBalloon(Balloon& balloon);
};

}  // namespace ClassicBalloons
