#pragma once
// An interface rectangle: anchors (normalised points in the parent rectangle), pivot,
// anchored position (pivot relative to the anchor reference point) and size delta (size minus
// the anchors' span). Coordinates of interface "world" space are screen pixels.
#include "platform/core/Transform.h"

namespace Engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject& owner) : Transform(owner) { _isRect = true; }
    // The transform as a rectangle, or nullptr when it is a plain one.
    static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) { return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr; }

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Anchors, size delta and anchored position at once (layout groups): one placement pass,
    // none when nothing changes.
    void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);
    // Stretches to fill the parent (anchors 0..1, no offsets).
    void StretchToParent();

    // Edges relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in local coordinates (origin at the pivot).
    Rect rect() const;
    Vector2 size() const;
    // Corners in interface world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Whether a screen point lies in the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in this rectangle's local coordinates.
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    // Screen point of the rectangle's centre.
    Vector2 ScreenCenter() const;

    // The size a parent without a RectTransform gives (the screen, divided by canvas scale).
    Vector2 ParentSize() const;
    // Re-derives the local position from the anchors and the parent's current size.
    void Apply();
    // When set, the size is driven by a canvas (root canvases follow the screen).
    bool drivenByCanvas = false;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    Vector2 AnchorReference() const;
    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{}, _sizeDelta{100, 100};
    bool _applying = false;
};

}  // namespace Engine
