/*
 * Turns the screen's safe area into anchor fractions and stretches a rectangle over them, checking
 * on every update but touching the rectangle only when the area differs from the last one applied.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void SafeAreaAnchors(Rect r, int w, int h, Vector2& anchorMin, Vector2& anchorMax) {
    // Dimensions below 1 count as 1 to avoid dividing by zero; an x of 100 on a width of 1000
    // gives 0.1.
    float fw = float(w < 1 ? 1 : w), fh = float(h < 1 ? 1 : h);
    anchorMin = {r.x / fw, r.y / fh};
    anchorMax = {(r.x + r.width) / fw, (r.y + r.height) / fh};
}

void SafeAreaFitter::Awake() { Refresh(); }
void SafeAreaFitter::Update() { Refresh(); }

void SafeAreaFitter::Refresh() {
    auto* rt = RectTransform::Of(&transform());
    if (!rt) return;
    Rect r = Screen::safeArea();
    if (r == _applied) return;
    _applied = r;
    Vector2 lo, hi;
    SafeAreaAnchors(r, Screen::width(), Screen::height(), lo, hi);
    rt->SetAnchors(lo, hi);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace Engine
