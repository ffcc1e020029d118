/*
 * Recomputes a scale at start and after each frame's updates, so resizing is followed.
 */
#include "widgets/ShrinkToFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace Quillfen::Widgets {

void ShrinkToFit::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect || _size.x <= 0 || _size.y <= 0) return;
    const Vector2 room = rect->size() - Vector2{2 * _margin, 2 * _margin};
    // The tighter axis decides: a 600 by 1000 area with margin 16 gives a 760 by 430 card min(568
    // / 760, 968 / 430), about 0.75.
    const float scale = std::clamp(std::min(room.x / _size.x, room.y / _size.y), 0.05f, 1.f);
    if (std::abs(rect->localScale().x - scale) > 1e-4f) rect->SetLocalScale({scale, scale, 1});
}

}  // namespace Quillfen::Widgets
