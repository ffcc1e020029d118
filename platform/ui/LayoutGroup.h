#pragma once
// Layout groups place (and optionally size) their active children inside their rectangle,
// minus padding. Horizontal/vertical rows with spacing and optional expansion; grids of fixed
// cells. They run in the canvas layout pass every frame, children after parents.
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"
#include "platform/core/ScratchPool.h"
#include "platform/ui/Text.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions and sizes the children now.
    virtual void SetLayout() = 0;
    // Sizes this group asks for along an axis (0 horizontal, 1 vertical).
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const { (void)axis; return 0; }

protected:
    RectTransform* rectTransform() const;
    // Active children that take part in layout.
    std::vector<RectTransform*> LayoutChildren() const;
    // The same into `out` (emptied first), which keeps its capacity from call to call.
    void LayoutChildren(std::vector<RectTransform*>& out) const;
    // Places a child with its top-left corner at (x, y) from the group's top-left, with a size.
    static void PlaceChild(RectTransform& child, int axis, float position, float size);
    float AlignmentOnAxis(int axis) const;

    // Working lists for the layout pass, which runs every frame.
    mutable ScratchPool<RectTransform*> _childScratch;
    mutable ScratchPool<float> _sizeScratch;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void SetLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    float Total(int axis, int which) const;
    void LayoutAlong(int axis);
    void LayoutAcross(int axis);
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float MinSize(int axis) const override { return PreferredSize(axis); }
    float PreferredSize(int axis) const override;
    // Columns and rows the children fill with the current width.
    void GridShape(int childCount, int& columns, int& rows) const;
};

}  // namespace Engine
