/*
 * Fits the strip on Start and again late in each frame, writing only values that changed.
 */
#include "game/menu/MinimumWidth.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

void MinimumWidth::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect || _minWidth <= 0) return;
    const float room = rect->ParentSize().x * (rect->anchorMax().x - rect->anchorMin().x);
    // With 800 units of room and a minimum of 1000, scale becomes 0.8 and extra 200: laid out 1000
    // wide, shown 800 wide.
    const float scale = room > 0 && room < _minWidth ? room / _minWidth : 1.f;
    const Vector2 size = rect->sizeDelta();
    const float extra = scale < 1.f ? _minWidth - room : 0.f;
    if (std::fabs(size.x - extra) > 1e-3f) rect->SetSizeDelta({extra, size.y});
    if (std::fabs(rect->localScale().x - scale) > 1e-4f) rect->SetLocalScale({scale, scale, 1});
}
