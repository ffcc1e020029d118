/*
 * Scrolls a content rectangle vertically inside this object's own rectangle. Drag events move it
 * at once and record a velocity; after the drag ends, LateUpdate keeps applying that velocity
 * while it decays. The anchored y is the only scroll state, held between 0 and ScrollRange, so it
 * is clamped afresh whenever either size may have changed.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* ScrollRect::Viewport() const { return dynamic_cast<RectTransform*>(&transform()); }
RectTransform* ScrollRect::Content() const { return content ? dynamic_cast<RectTransform*>(&content->transform()) : nullptr; }

float ScrollRect::ScrollRange() const {
    RectTransform *view = Viewport(), *c = Content();
    if (!c || !view) return 0;
    // Content shorter than the view gives 0, which pins it to the top.
    return std::max(0.f, c->size().y - view->size().y);
}

float ScrollRect::UnitsPerPixel() const {
    RectTransform* c = Content();
    // Pointer deltas are in pixels but anchored positions are in scaled units: at scale 2, a drag
    // of 10 pixels moves the content 5 units.
    float scale = c ? std::fabs(c->lossyScale().y) : 1.f;
    return scale > 0 ? 1.f / scale : 1.f;
}

void ScrollRect::MoveBy(float units) {
    RectTransform* c = Content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    float y = std::clamp(p.y + units, 0.f, ScrollRange());
    if (y != p.y) c->SetAnchoredPosition({p.x, y});
}

float ScrollRect::verticalNormalizedPosition() const {
    float range = ScrollRange();
    RectTransform* c = Content();
    return range > 0 && c ? c->anchoredPosition().y / range : 0.f;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = Content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x, std::clamp(value, 0.f, 1.f) * ScrollRange()});
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    _velocity = 0;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    // Screen y grows upward: a finger moving up pushes the content up (towards its end).
    float units = e.delta.y * UnitsPerPixel();
    MoveBy(units);
    float dt = Time::unscaledDeltaTime();
    // A zero time step keeps the previous velocity instead of dividing by zero.
    if (dt > 0) _velocity = units / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    if (!inertia) _velocity = 0;
}

void ScrollRect::LateUpdate() {
    // Content that shrank (or a view that grew) is put back within its ends.
    if (RectTransform* c = Content()) {
        Vector2 p = c->anchoredPosition();
        float y = std::clamp(p.y, 0.f, ScrollRange());
        if (y != p.y) c->SetAnchoredPosition({p.x, y});
    }
    if (_dragging || _velocity == 0) return;
    float dt = Time::unscaledDeltaTime();
    MoveBy(_velocity * dt);
    // Raising the rate to the elapsed time makes the glide independent of frame rate: at 0.135,
    // half a second leaves about 0.37 of the speed and a full second 0.135.
    _velocity *= std::pow(decelerationRate, dt);
    // Decay alone would never reach zero, so speeds under one unit per second end the glide.
    if (std::fabs(_velocity) < 1) _velocity = 0;
}

}  // namespace Engine
