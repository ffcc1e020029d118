#pragma once
// The trail of bubbles under a dragging finger, shared by both game scenes: a pool of bubbles
// that drift sideways and grow, one released every few frames of a drag.
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Camera;
}

namespace MainGame::BubbleTrail {

using BubblePool = Engine::ObjectPool<Engine::Ref<Engine::GameObject>>;

// A pool whose bubbles are made from the template `bubbleTemplate()` returns when one is needed.
std::unique_ptr<BubblePool> MakePool(std::function<const Engine::Prefab*()> bubbleTemplate);
// Frames between bubbles for a refresh rate; 0 means no bubbles.
inline int FrameStep(int refreshRateHz) { return 5 * (refreshRateHz / 30); }
// One drag movement: a bubble at the finger when the frame counter says so.
void OnDrag(BubblePool& pool, const Engine::PointerEventData& eventData, Engine::Camera* camera);

}  // namespace MainGame::BubbleTrail
