/*
 * Derives a rectangle's local position from its anchors, pivot, anchored position and size delta,
 * measured against the parent rectangle. Changes to these fields end in Apply, which writes the
 * local position and then recurses into child rectangles. The size is not stored but computed
 * through the parent chain on each request. A local position set directly travels the other way,
 * through OnTransformChanged, into the anchored position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace Engine {

namespace {
const RectTransform* ParentRect(const Transform& t) { return RectTransform::Of(t.parent()); }
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(_anchorMin, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    Apply();
}
void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition) {
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && sizeDelta == _sizeDelta && anchoredPosition == _anchoredPosition) return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    Apply();
}
void RectTransform::StretchToParent() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    Apply();
}

Vector2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect(*this)) return p->size();
    return {};
}

Vector2 RectTransform::size() const {
    Vector2 ps = ParentSize();
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180; where the
    // anchors coincide, the delta alone is the size.
    return {(_anchorMax.x - _anchorMin.x) * ps.x + _sizeDelta.x, (_anchorMax.y - _anchorMin.y) * ps.y + _sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// Offsets of the edges from the anchors: min = bottom-left, max = top-right.
Vector2 RectTransform::offsetMin() const { return _anchoredPosition - Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y}; }
Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2{_sizeDelta.x * (1 - _pivot.x), _sizeDelta.y * (1 - _pivot.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite edge is read before the size delta changes, so that it stays put. With pivot
    // 0.5, delta 100 and position 0 the edges are -50 and 50; a new minimum of -30 gives delta 80
    // and position 10.
    Vector2 max = offsetMax();
    _sizeDelta = max - v;
    _anchoredPosition = v + Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
    Apply();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    _sizeDelta = v - min;
    _anchoredPosition = min + Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float s) {
    Vector2 ps = ParentSize();
    // Only the part the anchors do not span is stored: a size of 150 with anchors 0 and 0.5 in a
    // parent 200 wide leaves a delta of 50.
    if (axis == RectAxis::Horizontal)
        _sizeDelta.x = s - (_anchorMax.x - _anchorMin.x) * ps.x;
    else
        _sizeDelta.y = s - (_anchorMax.y - _anchorMin.y) * ps.y;
    Apply();
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(*this);
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 lo{pr.x + _anchorMin.x * pr.width, pr.y + _anchorMin.y * pr.height};
    Vector2 hi{pr.x + _anchorMax.x * pr.width, pr.y + _anchorMax.y * pr.height};
    // The pivot picks the point between the two anchors: with a parent running from -100 to 100,
    // anchors 0 and 1 and pivot 0.25, the reference x is -50.
    return {lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
}

void RectTransform::Apply() {
    // A canvas-driven rectangle, or one without a parent rectangle, keeps its own position, but
    // its children are still placed below.
    if (!drivenByCanvas && ParentRect(*this)) {
        Vector2 p = AnchorReference() + _anchoredPosition;
        Vector3 local = localPosition();
        // While this flag is set OnTransformChanged returns early, so a position derived here is
        // not converted back into the anchored position.
        _applying = true;
        if (local.x != p.x || local.y != p.y) SetLocalPosition({p.x, p.y, local.z});
        _applying = false;
    }
    // Children hang off this rectangle's size and pivot.
    for (Transform* c : children())
        if (auto* r = Of(c)) r->Apply();
}

void RectTransform::OnTransformChanged() {
    // Someone moved the local position directly (a tween, a drag): keep the anchored position in step.
    if (_applying || drivenByCanvas || !ParentRect(*this)) return;
    // This inverts the sum in Apply: a local x of -20 with a reference of -50 becomes an anchored
    // x of 30.
    _anchoredPosition = localPosition().XY() - AnchorReference();
}

void RectTransform::OnParentChanged() {}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.y, 0});
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const { return InverseTransformPoint({screen.x, screen.y, 0}).XY(); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Rect r = rect();
    Vector2 p = ScreenToLocalPoint(screen);
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

Vector2 RectTransform::ScreenCenter() const {
    Rect r = rect();
    return TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}).XY();
}

}  // namespace Engine
