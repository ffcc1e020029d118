/*
 * Runs the bubbles left by a drag. When the frame count is a multiple of the step, OnDrag takes a
 * bubble from the pool, places it and hands it to Take, whose move tween gives it back on
 * completion.
 */
#include "game/main/BubbleTrail.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

using namespace Engine;

namespace MainGame::BubbleTrail {

std::unique_ptr<BubblePool> MakePool(std::function<const Prefab*()> bubbleTemplate) {
    auto pool = std::make_unique<BubblePool>(
        [bubbleTemplate]() -> Ref<GameObject> {
            const Prefab* templ = bubbleTemplate ? bubbleTemplate() : nullptr;
            return templ ? Ref<GameObject>(&Instantiate(*templ)) : Ref<GameObject>();
        },
        nullptr, [](Ref<GameObject>& g) { if (g) g->SetActive(false); }, [](Ref<GameObject>& g) { if (g) Engine::Destroy(*g); }, 10, 10000);
    return pool;
}

namespace {
void Take(BubblePool& pool, GameObject& bubble) {
    bubble.SetActive(true);
    // The callback holds the pool by reference, so the pool must outlive the 1.5 s move. The
    // bubble may be destroyed sooner, hence the check.
    Tweens::MoveX(bubble.transform(), 5.f, 1.5f).SetRelative().SetEase(Ease::Linear).OnComplete([self = Ref<GameObject>(&bubble), &pool] {
        if (self) pool.Release(self);
    });
    Tweens::Scale(bubble.transform(), 1.f, 0.5f).SetFrom(0.6f);
}
}  // namespace

void OnDrag(BubblePool& pool, const PointerEventData& eventData, Camera* camera) {
    const int step = FrameStep(Screen::refreshRate());
    // At 60 Hz the step is 5 * (60 / 30) = 10 frames. Below 30 Hz the integer division gives 0,
    // which must return before the modulo.
    if (step <= 0 || Time::frameCount() % step != 0) return;
    Ref<GameObject> bubble = pool.Get();
    if (!bubble) return;
    Vector3 p = camera ? camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0}) : Vector3{};
    p.z = 0;
    bubble->transform().SetPosition(p);
    Take(pool, *bubble);
}

}  // namespace MainGame::BubbleTrail
