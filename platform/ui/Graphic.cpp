/*
 * Supplies what drawn elements share: Awake makes sure there is a RectTransform, while colour,
 * canvas and hit test are worked out afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Awake() {
    if (!rectTransform()) gameObject().UseTransform<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    c.a *= CanvasGroup::EffectiveAlpha(transform());
    return c;
}

bool Graphic::RaycastHit(Vector2 screen) const {
    auto* r = rectTransform();
    // Without a RectTransform the point counts as a miss.
    return r && r->ContainsScreenPoint(screen);
}

}  // namespace Engine
