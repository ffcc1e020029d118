/*
 * Fits a panel to the screen's safe area and scales the event system's drag threshold to the
 * screen's density. The first component finds its rectangle in Awake, then compares the safe area
 * each frame and sets the anchors only after a change. The second works at wake-up if runOnAwake
 * is set, or when UpdatePixelDrag is called.
 */
#include "crosspromo/StoreScreenHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

void SafeAreaResizer::Awake() {
    Panel = dynamic_cast<RectTransform*>(&transform());
    if (!Panel) {
        Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject().name());
        Destroy(gameObject());
    }
}

void SafeAreaResizer::Update() {
    if (!Panel) return;
    Rect area = Screen::safeArea();
    // LastSafeArea starts as all zeros, so the first real area differs and is applied.
    if (area.x == LastSafeArea.x && area.y == LastSafeArea.y && area.width == LastSafeArea.width && area.height == LastSafeArea.height) return;
    LastSafeArea = area;
    Vector2 min, max;
    SafeAreaAnchors(area, Screen::width(), Screen::height(), min, max);
    Panel->SetAnchors(min, max);
}

void AdaptingEventSystemDragThreshold::Awake() {
    if (runOnAwake) UpdatePixelDrag(Screen::dpi());
}

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) {
    if (!eventSystem) {
        Log::Warning("Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script");
        return;
    }
    // The form !(screenDpi > 0) also refuses NaN, which fails every ordered comparison.
    if (referenceDPI <= 0 || !(screenDpi > 0) || !std::isfinite(screenDpi)) {
        Log::Warning("[AdaptingEventSystemDragThreshold] no usable density (screen " + std::to_string(screenDpi) + " dpi, reference " +
                     std::to_string(referenceDPI) + "); the drag threshold stays");
        return;
    }
    // Halves go to the even neighbour, as the default rounding mode does.
    float pixels = std::nearbyint(referencePixelDrag * screenDpi / static_cast<float>(referenceDPI));
    // With the defaults, 320 dpi gives 8 * 320 / 100 = 25.6, set as 26. The clamp precedes the
    // cast, because converting a float too large for int is undefined.
    eventSystem->SetPixelDragThreshold(static_cast<int>(std::clamp(pixels, 0.f, 10000.f)));
}

void AdaptingEventSystemDragThreshold::Reset() { eventSystem = GetComponent<EventSystem>(); }

}  // namespace Quillfen::CrossPromo
