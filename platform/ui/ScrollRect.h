#pragma once
// A scrolling area: dragging inside it moves `content` (a child rectangle hanging from the top)
// up and down, never past its ends, and a fling glides on and slows down. Presses on buttons in
// the content still click when the finger does not travel past the drag threshold.
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<GameObject> content;  // the scrolled rectangle, a child hanging from the top
    bool inertia = true;
    // Share of the glide speed left after one second.
    float decelerationRate = 0.135f;

    // 0 at the top, 1 at the bottom (0 when the content fits).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // How far the content can move (canvas units).
    float ScrollRange() const;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* Viewport() const;
    RectTransform* Content() const;
    void MoveBy(float canvasUnits);
    float UnitsPerPixel() const;
    bool _dragging = false;
    float _velocity = 0;  // canvas units per second, upward
};

}  // namespace Engine
