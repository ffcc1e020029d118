/*
 * Widens a touch circle when the screen would show it too small, checking again each frame because
 * scale and camera can change.
 */
#include "game/main/TouchTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

using namespace Engine;

namespace MainGame {

float TouchTarget::MinWorldRadius(float dpi, int screenHeight, float orthographicSize) {
    if (dpi <= 0 || screenHeight <= 0) return 0;
    // 25.4 millimetres make an inch. At 254 dpi, 10 mm are 100 pixels; on a screen 1000 pixels
    // high with orthographic size 5, the radius is 0.5 units.
    const float pixels = MIN_MILLIMETRES / 25.4f * dpi;
    return 0.5f * pixels * 2.f * orthographicSize / float(screenHeight);
}

void TouchTarget::Fit() {
    const Camera* camera = Camera::main();
    if (!_circle || !camera) return;
    const Vector3 s = transform().lossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    const float least = MinWorldRadius(Screen::dpi(), Screen::height(), camera->orthographicSize);
    // The collider's radius is local, so the world minimum is divided by the scale; a scale near
    // zero skips that division.
    const float radius = scale > 1e-4f ? std::max(_radius, least / scale) : _radius;
    if (std::fabs(radius - _circle->radius()) > 1e-4f) _circle->SetRadius(radius);
}

}  // namespace MainGame
