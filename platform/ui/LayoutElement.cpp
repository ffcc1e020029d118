/*
 * Works out the size a rectangle asks for on an axis (0 width, 1 height). An enabled LayoutElement
 * answers first where its value is not negative, then an enabled LayoutGroup, which may ask about
 * its own children here, so nested groups are measured by recursion.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::LayoutUtility {

namespace {
// The first enabled element alone is consulted; a second is not asked about values the first
// leaves unset.
const LayoutElement* ElementOf(const RectTransform& r) {
    for (auto* e : r.gameObject().EachComponent<LayoutElement>())
        if (e->enabled()) return e;
    return nullptr;
}
const LayoutGroup* GroupOf(const RectTransform& r) {
    for (auto* g : r.gameObject().EachComponent<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}
}  // namespace

float GetMinSize(const RectTransform& r, int axis) {
    if (auto* e = ElementOf(r)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (auto* g = GroupOf(r)) return g->MinSize(axis);
    return 0;
}

float GetPreferredSize(const RectTransform& r, int axis) {
    // The minimum is a floor for the results below: minimum 50 with preferred 30 gives 50.
    float min = GetMinSize(r, axis);
    if (auto* e = ElementOf(r)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(min, v);
    }
    if (auto* g = GroupOf(r)) return std::max(min, g->PreferredSize(axis));
    float best = 0;
    for (auto* gr : r.gameObject().EachComponent<Graphic>())
        if (gr->enabled()) best = std::max(best, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
    return std::max(min, best);
}

float GetFlexibleSize(const RectTransform& r, int axis) {
    if (auto* e = ElementOf(r)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (auto* g = GroupOf(r)) return g->FlexibleSize(axis);
    return 0;
}

}  // namespace Engine::LayoutUtility
