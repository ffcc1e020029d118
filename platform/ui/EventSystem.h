#pragma once
// Routes pointers (mouse as pointer -1, touches by finger id) to components: it ray casts the
// point through canvases and world colliders, and the topmost hit in drawing order wins (a
// screen-overlay canvas is above the world; among sprites the sorting layer, then order).
// Handlers are looked up on the hit object and its parents.
// A scene needs one EventSystem object for pointer events (EnsureExists creates one).
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Object.h"
#include "platform/core/ScratchPool.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Canvas;
class Collider2D;
class Graphic;

class EventSystem : public Component {
public:
    static EventSystem* current();
    static EventSystem& EnsureExists();

    // Pixels a pointer moves before a press becomes a drag.
    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int px) { _dragThreshold = px < 0 ? 0 : px; }

    // Whether the pointer (-1 = mouse or first finger) is over an interface element.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Everything under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // The same into `out` (emptied first), which keeps its capacity from call to call.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;
    // The topmost hit, or an empty result.
    RaycastResult Raycast(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> press, drag, enter, clickTarget;
        bool down = false;
    };
    void ProcessPress(PointerState& p, Vector2 position);
    void ProcessMove(PointerState& p, Vector2 position);
    void ProcessRelease(PointerState& p, Vector2 position);
    void ProcessHover(PointerState& p, Vector2 position);
    std::map<int, PointerState> _pointers;
    int _dragThreshold = 10;
    // What the last hover ray cast saw: cast again only when the pointer moved or the world
    // did (anything moved, or its structure changed).
    struct HoverSeen {
        bool valid = false;
        Vector2 position;
        uint64_t structure = 0, moves = 0;
    } _hoverSeen;
    // Working lists of the ray casts, made every frame for hovering.
    mutable ScratchPool<RaycastResult> _hitScratch;
    mutable ScratchPool<Canvas*> _canvasScratch;
    mutable ScratchPool<Graphic*> _graphicScratch;
    mutable ScratchPool<Collider2D*> _colliderScratch;
    mutable ScratchPool<uint32_t> _orderScratch;
};

}  // namespace Engine
