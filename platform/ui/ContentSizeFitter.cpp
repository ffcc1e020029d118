/*
 * Sets its rectangle to the minimum or preferred size of the content, one axis at a time.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetLayout() {
    auto* rt = RectTransform::Of(&transform());
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width comes first, so the height is asked for with the new width already in place.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float s = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, s);
    }
}

}  // namespace Engine
