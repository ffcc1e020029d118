/*
 * Compares the screen's safe area with the last one applied, in Awake and then every frame, and
 * re-anchors the panel only on a difference.
 */
#include "ads/debugger/SafeAreaResizer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

namespace Quillfen {

void SafeAreaResizer::Awake() {
    Panel = Engine::UI::RectOf(gameObject());
    if (!Panel) {
        Engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject().name());
        Engine::Destroy(gameObject());
        return;
    }
    Refresh();
}

void SafeAreaResizer::Update() {
    // Panel stays null when Awake found no RectTransform.
    if (Panel) Refresh();
}

void SafeAreaResizer::Refresh() {
    const Engine::Rect r = Engine::Screen::safeArea();
    if (r.x != LastSafeArea.x || r.y != LastSafeArea.y || r.width != LastSafeArea.width || r.height != LastSafeArea.height) ApplySafeArea(r);
}

void SafeAreaResizer::ApplySafeArea(Engine::Rect r) {
    LastSafeArea = r;
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    // Anchors are fractions of the screen: at a height of 2000, an area with y 100 and height 1800
    // gives 0.05 and 0.95.
    Panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

}  // namespace Quillfen
