/*
 * Measures and places the children of rows, columns and grids. Measuring goes through
 * LayoutUtility, which calls back into the size methods of nested groups; SetLayout starts from
 * the group's current size and writes the children's rectangles through PlaceChild. Rows and
 * columns share out space along their direction and fit each child separately across it, while a
 * grid gives its children equal cells. Working lists are borrowed from scratch pools for the
 * length of a call.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
float PaddingOn(const RectOffset& p, int axis) { return axis == 0 ? float(p.left + p.right) : float(p.top + p.bottom); }
float PaddingStart(const RectOffset& p, int axis) { return axis == 0 ? float(p.left) : float(p.top); }
}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(&transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

// Measuring and placing both take their children from here, so they agree on which ones count and
// in what order. Inactive objects are left out, as are those whose enabled LayoutElement ignores
// layout.
void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* c : transform().children()) {
        auto* r = RectTransform::Of(c);
        if (!r || !r->gameObject().activeSelf()) continue;
        auto* e = r->gameObject().GetComponent<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(r);
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // The value counts through a 3 x 3 table row by row: 5 gives 5 % 3 = 2, so 1.0 (right), and 5
    // / 3 = 1, so 0.5 (middle).
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;  // from the left / from the top
}

// Changes one axis and writes the other back as it was, so a full placement takes one call per
// axis.
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    // Anchored to the parent's top-left corner; `position` runs right (x) or down (y).
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), pos = child.anchoredPosition(), sd = child.sizeDelta();
    Vector2 pivot = child.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        // The anchored position is that of the pivot: position 10, size 100 and pivot 0.5 give 60.
        pos.x = position + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Here y grows upwards, hence the signs: position 10, size 40 and pivot 0.5 give -10 - 20
        // = -30.
        pos.y = -position - size * (1 - pivot.y);
    }
    child.Place(amin, amax, sd, pos);
}

// ---- rows and columns ----

float HorizontalOrVerticalLayoutGroup::Total(int axis, int which) const {
    auto lease = _childScratch.Borrow();
    auto& children = *lease;
    LayoutChildren(children);
    // True when the axis is the one the children follow each other on: 0 for a row, 1 for a
    // column.
    bool along = (axis == 1) == _vertical;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float sum = 0, best = 0;
    for (auto* c : children) {
        // A child whose size is not controlled counts at its present size, since placing will not
        // change it.
        float s = control ? (which == 0 ? LayoutUtility::GetMinSize(*c, axis) : LayoutUtility::GetPreferredSize(*c, axis))
                          : (axis == 0 ? c->size().x : c->size().y);
        sum += s;
        best = std::max(best, s);
    }
    // The empty case is separate because size() - 1 is unsigned and would wrap round.
    float spaced = children.empty() ? 0 : spacing * float(children.size() - 1);
    // Children of 50, 70 and 30 with spacing 10 and no padding need 170 along the axis, but 70
    // across it.
    return PaddingOn(padding, axis) + (along ? sum + spaced : best);
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return Total(axis, 0); }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return Total(axis, 1); }

float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    bool along = (axis == 1) == _vertical;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float sum = 0, best = 0;
    auto children = _childScratch.Borrow();
    LayoutChildren(*children);
    for (auto* c : *children) {
        float f = LayoutUtility::GetFlexibleSize(*c, axis);
        // Forced expansion gives a child at least one share, even if it asks for none.
        if (expand) f = std::max(f, 1.f);
        sum += f;
        best = std::max(best, f);
    }
    return along ? sum : best;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    LayoutAlong(_vertical ? 1 : 0);
    LayoutAcross(_vertical ? 0 : 1);
}

// First finds a size and a slot for each child, then walks along placing them. The size is what
// the child gets, the slot the room set aside for it; they differ when spare room goes to children
// whose size is not controlled.
void HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto lease = _childScratch.Borrow();
    auto& children = *lease;
    LayoutChildren(children);
    // Also keeps size() - 1 below from wrapping.
    if (children.empty()) return;
    // Turns round the borrowed list, not the hierarchy.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float inner = (axis == 0 ? self->size().x : self->size().y) - PaddingOn(padding, axis);
    float available = inner - spacing * float(children.size() - 1);

    size_t n = children.size();
    // One borrowed block holds the four per-child columns.
    auto columns = _sizeScratch.Borrow();
    // The pointers are taken after the resize, which may move the block, and stay usable while the
    // lease is held.
    columns->resize(4 * n);
    float* size = columns->data();
    float* minimum = size + n;
    float* flex = minimum + n;
    float* slot = flex + n;
    float sumMin = 0, sumPref = 0, sumFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        float cur = axis == 0 ? children[i]->size().x : children[i]->size().y;
        minimum[i] = control ? LayoutUtility::GetMinSize(*children[i], axis) : cur;
        size[i] = control ? LayoutUtility::GetPreferredSize(*children[i], axis) : cur;
        flex[i] = LayoutUtility::GetFlexibleSize(*children[i], axis);
        if (expand) flex[i] = std::max(flex[i], 1.f);
        sumMin += minimum[i];
        sumPref += size[i];
        sumFlex += flex[i];
    }
    std::copy(size, size + n, slot);
    // Minimums 50 and 50, preferred 100 and 200, and 200 available give t = (200 - 100) / (300 -
    // 100) = 0.5, so sizes 75 and 125. Below the total minimum t is 0 and the children overflow at
    // their minimum sizes.
    if (control && available < sumPref) {
        // Between minimum and preferred sizes in proportion.
        float t = sumPref > sumMin ? Mathf::Clamp01((available - sumMin) / (sumPref - sumMin)) : 0.f;
        for (size_t i = 0; i < n; ++i) size[i] = slot[i] = minimum[i] + (size[i] - minimum[i]) * t;
    } else if (available > sumPref && sumFlex > 0) {
        // An extra 100 with flexible shares 1 and 3 is split into 25 and 75.
        float extra = available - sumPref;
        for (size_t i = 0; i < n; ++i) {
            slot[i] = size[i] + extra * flex[i] / sumFlex;
            if (control) size[i] = slot[i];
        }
    }
    // This can exceed inner when even the minimums do not fit; the start then stays at the padding
    // and the overflow runs past the far end.
    float used = spacing * float(n - 1);
    for (size_t i = 0; i < n; ++i) used += slot[i];
    // Leftover space (nothing flexible) goes where the alignment says.
    float pos = PaddingStart(padding, axis) + std::max(0.f, (inner - used)) * AlignmentOnAxis(axis);
    for (size_t i = 0; i < n; ++i) {
        // An uncontrolled child of 60 in a slot of 100, centred, starts 20 in.
        float offset = (slot[i] - size[i]) * AlignmentOnAxis(axis);
        PlaceChild(*children[i], axis, pos + offset, size[i]);
        pos += slot[i] + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::LayoutAcross(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float inner = (axis == 0 ? self->size().x : self->size().y) - PaddingOn(padding, axis);
    auto children = _childScratch.Borrow();
    LayoutChildren(*children);
    for (auto* c : *children) {
        float s = axis == 0 ? c->size().x : c->size().y;
        if (control) {
            float flex = LayoutUtility::GetFlexibleSize(*c, axis);
            // A controlled child fills the inner size if it is flexible or expansion is forced,
            // else takes its preferred size. The minimum is applied last and may push it past the
            // inner size.
            s = (expand || flex > 0) ? inner : LayoutUtility::GetPreferredSize(*c, axis);
            s = std::max(s, LayoutUtility::GetMinSize(*c, axis));
        }
        // The leftover may be negative: a centred child of 140 in 100 starts 20 before the padding
        // edge and sticks out equally on both sides.
        PlaceChild(*c, axis, PaddingStart(padding, axis) + (inner - s) * AlignmentOnAxis(axis), s);
    }
}

// ---- grid ----

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    n = std::max(n, 0);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up so a part-filled row counts: 7 children in 3 columns need (7 + 2) / 3 = 3
        // rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        RectTransform* self = rectTransform();
        float width = self ? self->size().x - PaddingOn(padding, 0) : cellSize.x;
        // The last column needs no gap after it, so one gap is added to the width: 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps float rounding from
        // turning an exact fit into 2.
        columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
        if (startAxis == Axis::Vertical) {
            float height = self ? self->size().y - PaddingOn(padding, 1) : cellSize.y;
            rows = std::max(1, static_cast<int>(std::floor((height + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
            columns = (n + rows - 1) / rows;
        }
        // Shrinks the grid to the cells in use, so SetLayout aligns the filled block: 2 children
        // where 5 columns fit give 2 columns and 1 row.
        columns = std::min(columns, std::max(1, n));
        rows = (n + columns - 1) / columns;
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    auto children = _childScratch.Borrow();
    LayoutChildren(*children);
    int n = static_cast<int>(children->size()), columns = 1, rows = 1;
    GridShape(n, columns, rows);
    // The preferred width comes from a nearly square grid instead of the current width: 7 children
    // give 3 columns. The height still uses the rows GridShape found at the current size.
    if (axis == 0 && constraint == Constraint::Flexible) columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(n)))));
    int count = axis == 0 ? columns : rows;
    float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
    return PaddingOn(padding, axis) + (count > 0 ? count * cell + (count - 1) * gap : 0);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto lease = _childScratch.Borrow();
    auto& children = *lease;
    LayoutChildren(children);
    int n = static_cast<int>(children.size()), columns = 1, rows = 1;
    if (n == 0) return;
    GridShape(n, columns, rows);
    float blockW = columns * cellSize.x + (columns - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float innerW = self->size().x - PaddingOn(padding, 0), innerH = self->size().y - PaddingOn(padding, 1);
    float x0 = padding.left + (innerW - blockW) * AlignmentOnAxis(0), y0 = padding.top + (innerH - blockH) * AlignmentOnAxis(1);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 goes to column 1 of row 1; filling downwards with 2 rows, it
        // goes to column 2 of row 0.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors the index for a right-hand start: with 3 columns, column 0 becomes 2. The block
        // itself stays where the alignment put it.
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        // Children get the cell size whatever their LayoutElement asks for.
        PlaceChild(*children[i], 0, x0 + col * (cellSize.x + spacing.x), cellSize.x);
        PlaceChild(*children[i], 1, y0 + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace Engine
