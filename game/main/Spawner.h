#pragma once
// Releases the main game's balloons from below the screen at random moments, biased towards
// the target; releases the coloured balloons of the celebration; draws a trail of bubbles
// under a dragging finger. Everything it releases comes from its pools.
#include <memory>

#include "game/main/BubbleTrail.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Camera;
}

namespace MainGame {

class Balloon;

class Spawner : public Engine::Component, public Engine::IDragHandler {
public:
    static inline Spawner* Instance = nullptr;
    using BalloonPool = Engine::ObjectPool<Engine::Ref<Balloon>>;
    using BubblePool = BubbleTrail::BubblePool;

    static constexpr float TARGET_CHANCE_THRESHOLD = 0.8f;  // r above it forces the target
    static constexpr float MAX_SPAWN_GAP = 1.5f;
    static constexpr float MAX_CELEBRATION_GAP = 0.8f;
    static constexpr int POOL_CAPACITY = 10;
    static constexpr int POOL_MAX_SIZE = 10000;

    std::unique_ptr<BalloonPool> balloonsPool;
    std::unique_ptr<BalloonPool> balloonsCelebrationPool;
    std::unique_ptr<BubblePool> bubblesPool;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartGame();
    void StopGame();
    void StartCelebration();
    void StopCelebration();
    void OnDrag(const Engine::PointerEventData& eventData) override;

    bool IsSpawning() const { return _gameSequence.IsRunning(); }
    bool IsCelebrating() const { return _celebrationSequence.IsRunning(); }

    // The pure choices of a balloon's release, exposed for tests.
    // Content index for a draw `r`: the target above 0.8, else `randomIndex`.
    static int ChooseIndex(float r, int target, int randomIndex) { return r > TARGET_CHANCE_THRESHOLD ? target : randomIndex; }
    static float ClampColumn(float x);
    static float RiseSeconds(float r) { return 6.f + 6.f * r; }

private:
    void BuildPools();
    Engine::Sequence SpawnCycle();
    Engine::Sequence CelebrationCycle();
    void TakeBalloon(Balloon& balloon, bool celebration);
    Engine::Vector3 ViewportToWorld(float x, float y) const;

    Engine::Camera* _mainCamera = nullptr;
    Engine::SequenceHandle _gameSequence;
    Engine::SequenceHandle _celebrationSequence;
};

}  // namespace MainGame
