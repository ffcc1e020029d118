/*
 * Runs two independent endless sequences, one for the game and one for the celebration, each
 * waiting a random time and then taking a balloon from its own pool. The pool's take callback
 * leads to TakeBalloon, which picks the content, places the balloon below the view and starts a
 * tween to a point above it. When the tween completes, the balloon goes back to its pool, which
 * switches it off for reuse. Templates and the current target are read from the MainGameManager
 * instance, and the pools are built in Start.
 */
#include "game/main/Spawner.h"

#include <algorithm>

#include "game/main/Balloon.h"
#include "game/main/BubbleTrail.h"
#include "game/main/MainGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

using namespace Engine;

namespace MainGame {

float Spawner::ClampColumn(float x) { return std::clamp(x, 0.1f, 0.9f); }

void Spawner::Awake() {
    Instance = this;
    _mainCamera = Camera::main();
}

void Spawner::OnDestroy() {
    // Clears the pointer just when it is still this spawner, so a newer one that has already
    // registered in Awake is kept.
    if (Instance == this) Instance = nullptr;
}

void Spawner::Start() {
    if (!_mainCamera) _mainCamera = Camera::main();
    BuildPools();
}

void Spawner::BuildPools() {
    // Takes a pointer to member so that one factory serves both balloon templates. The manager is
    // looked up when a balloon is created, not when the pool is built, so a template set later is
    // still found.
    auto makeBalloon = [](const Prefab* MainGameManager::*which) {
        return [which]() -> Ref<Balloon> {
            MainGameManager* manager = MainGameManager::Instance;
            const Prefab* templ = manager ? manager->*which : nullptr;
            // Without a manager or template the pool gets a null Ref, which is why the take,
            // release and discard callbacks test it first.
            if (!templ) return nullptr;
            GameObject& go = Instantiate(*templ);
            return Ref<Balloon>(go.GetComponent<Balloon>());
        };
    };
    auto release = [](Ref<Balloon>& b) {
        if (b) b->gameObject().SetActive(false);
    };
    auto discard = [](Ref<Balloon>& b) {
        if (b) Engine::Destroy(b->gameObject());
    };
    balloonsPool = std::make_unique<BalloonPool>(
        makeBalloon(&MainGameManager::balloonTemplate), [this](Ref<Balloon>& b) { if (b) TakeBalloon(*b, false); }, release, discard,
        POOL_CAPACITY, POOL_MAX_SIZE);
    balloonsCelebrationPool = std::make_unique<BalloonPool>(
        makeBalloon(&MainGameManager::balloonCelebrationTemplate), [this](Ref<Balloon>& b) { if (b) TakeBalloon(*b, true); }, release,
        discard, POOL_CAPACITY, POOL_MAX_SIZE);
    bubblesPool = BubbleTrail::MakePool([] { return MainGameManager::Instance ? MainGameManager::Instance->bubbleTemplate : nullptr; });
}

void Spawner::StartGame() {
    // A cycle already running would be orphaned and never stop: replace it.
    StopSequence(_gameSequence);
    _gameSequence = StartSequence(SpawnCycle());
}

void Spawner::StopGame() {
    StopSequence(_gameSequence);
    _gameSequence.Reset();
}

void Spawner::StartCelebration() {
    StopSequence(_celebrationSequence);
    _celebrationSequence = StartSequence(CelebrationCycle());
}

void Spawner::StopCelebration() {
    StopSequence(_celebrationSequence);
    _celebrationSequence.Reset();
}

Sequence Spawner::SpawnCycle() {
    Log::Info("[Spawner] spawn cycle started");
    for (;;) {
        // Drawn anew each round: a draw of 0.5 waits 0.75 seconds, and the longest gap is
        // MAX_SPAWN_GAP.
        co_await WaitForSeconds(Random::value() * MAX_SPAWN_GAP);
        if (balloonsPool) balloonsPool->Get();
    }
}

Sequence Spawner::CelebrationCycle() {
    Log::Info("[Spawner] celebration cycle started");
    for (;;) {
        co_await WaitForSeconds(Random::value() * MAX_CELEBRATION_GAP);
        if (balloonsCelebrationPool) balloonsCelebrationPool->Get();
    }
}

Vector3 Spawner::ViewportToWorld(float x, float y) const {
    Camera* camera = _mainCamera ? _mainCamera : Camera::main();
    Vector3 p = camera ? camera->ViewportToWorldPoint({x, y, 0}) : Vector3{x, y, 0};
    // Balloons live on the plane z = 0, whatever depth the camera's conversion gives.
    p.z = 0;
    return p;
}

void Spawner::TakeBalloon(Balloon& balloon, bool celebration) {
    balloon.gameObject().SetActive(true);
    MainGameManager* manager = MainGameManager::Instance;
    if (celebration) {
        const int count = manager ? static_cast<int>(manager->_balloonsCelebration.size()) : 0;
        balloon.Init(Random::Range(0, count));
    } else {
        const float r = Random::value();
        const int target = manager ? manager->currentIndexTarget : 0;
        // The random branch can hit the target too. With 4 contents, the target comes up in about
        // 0.2 + 0.8 / 4 = 40% of releases.
        const int index = r > TARGET_CHANCE_THRESHOLD ? target : Random::Range(0, manager ? manager->totalIndex : 0);
        balloon.Init(index);
    }
    // Viewport heights run from 0 to 1, so 1.2 and -0.2 lie outside the view and balloons neither
    // appear nor vanish in sight. Start and end columns are drawn separately, which makes the path
    // slant. The rise takes 6 to 12 seconds; a draw of 0.5 gives 9.
    const Vector3 end = ViewportToWorld(ClampColumn(Random::value()), 1.2f);
    const float duration = RiseSeconds(Random::value());
    const Vector3 start = ViewportToWorld(ClampColumn(Random::value()), -0.2f);
    balloon.transform().SetPosition(start);
    // Two pointers fit the callback's own storage: no allocation per balloon. The tween dies
    // with the balloon, and balloons die with the spawner's scene, so both stay valid.
    Balloon* self = &balloon;
    // The balloon must return to the pool it came from, because the two pools are filled from
    // different templates.
    if (celebration)
        Tweens::Move(balloon.transform(), end, duration).OnComplete([this, self] { balloonsCelebrationPool->Release(Ref<Balloon>(self)); });
    else
        Tweens::Move(balloon.transform(), end, duration).OnComplete([this, self] { balloonsPool->Release(Ref<Balloon>(self)); });
}

void Spawner::OnDrag(const PointerEventData& eventData) {
    if (bubblesPool) BubbleTrail::OnDrag(*bubblesPool, eventData, _mainCamera ? _mainCamera : Camera::main());
}

}  // namespace MainGame
