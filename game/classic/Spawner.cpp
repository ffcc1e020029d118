/*
 * Turns touches into balloons and bubbles, both drawn from pools made in Start. A press, or the
 * hint timer when nobody has pressed, leads to BlowUpAt, which takes a balloon from the pool and
 * places it. Taking one runs TakeBalloon, which plays a random clip and dresses the balloon
 * through Init.
 */
#include "game/classic/Spawner.h"

#include "game/classic/Balloon.h"
#include "game/classic/ClassicBalloonsManager.h"
#include "game/main/GameSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

using namespace Engine;

namespace ClassicBalloons {

void Spawner::Awake() { Instance = this; }

void Spawner::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Spawner::Start() {
    // The factory looks up the manager whenever a balloon is made and returns null without a
    // template, which is why the other callbacks test b first.
    balloonsPool = std::make_unique<BalloonPool>(
        []() -> Ref<Balloon> {
            auto* manager = ClassicBalloonsManager::Instance;
            if (!manager || !manager->balloonTemplate) return nullptr;
            return Ref<Balloon>(Instantiate(*manager->balloonTemplate).GetComponent<Balloon>());
        },
        [this](Ref<Balloon>& b) { if (b) TakeBalloon(*b); }, [](Ref<Balloon>& b) { if (b) b->gameObject().SetActive(false); },
        [](Ref<Balloon>& b) { if (b) Engine::Destroy(b->gameObject()); }, 10, 10000);
    bubblesPool = MainGame::BubbleTrail::MakePool([] { return ClassicBalloonsManager::Instance ? ClassicBalloonsManager::Instance->bubbleTemplate : nullptr; });
}

void Spawner::Update() {
    if (_touched) return;
    // Below zero means the clock has not begun. It starts at the first Update, so a first frame at
    // 12.0 seconds puts the hint at 15.0; the tiny tolerance forgives rounding in the times.
    if (_startedAt < 0) _startedAt = Time::time();
    if (Time::time() - _startedAt < FIRST_HINT_SECONDS - 1e-6) return;
    // Set before the blow-up, so the hint is tried once even if no balloon comes.
    _touched = true;
    Camera* camera = Camera::main();
    Log::Info("[ClassicBalloons.Spawner] nothing touched yet: a first balloon blows up by itself");
    BlowUpAt(camera ? camera->ViewportToWorldPoint({0.5f, 0.45f, 0}) : Vector3{});
}

void Spawner::OnPointerDown(const PointerEventData& eventData) {
    _touched = true;
    Camera* camera = Camera::main();
    BlowUpAt(camera ? camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0}) : Vector3{});
}

void Spawner::BlowUpAt(Vector3 p) {
    if (!balloonsPool) return;
    Ref<Balloon> balloon = balloonsPool->Get();
    // Only x and y of the converted point count; balloons are placed at depth 0.
    if (balloon) balloon->transform().SetPosition({p.x, p.y, 0});
}

void Spawner::TakeBalloon(Balloon& balloon) {
    balloon.gameObject().SetActive(true);
    auto* manager = ClassicBalloonsManager::Instance;
    if (!manager) return;
    // An empty list has no index to draw; with five clips the draw is 0 to 4.
    if (!manager->risasClips.empty())
        MainGame::GameSounds::PlayClip(manager->risasClips[static_cast<size_t>(Random::Range(0, static_cast<int>(manager->risasClips.size())))]);
    if (!manager->balloonsData.empty()) {
        const auto& data = manager->balloonsData[static_cast<size_t>(Random::Range(0, static_cast<int>(manager->balloonsData.size())))];
        if (data) balloon.Init(*data);
    }
}

void Spawner::OnDrag(const PointerEventData& eventData) {
    if (bubblesPool) MainGame::BubbleTrail::OnDrag(*bubblesPool, eventData, Camera::main());
}

}  // namespace ClassicBalloons
