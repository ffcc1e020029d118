/*
 * Feeds simulated presses, moves and releases into Input, as the mouse for a negative finger id
 * and as a touch otherwise, and finds the screen points to aim them at.
 */
#include "platform/ui/PointerDriver.h"

#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

void PointerDriver::Press(Vector2 screen, int fingerId) {
    if (fingerId < 0) {
        // The move goes in before the button change, so the mouse is already at the point when the
        // button goes down.
        Input::FeedMouseMove(screen);
        Input::FeedMouseButton(0, true, screen);
    } else {
        Input::FeedTouch(fingerId, TouchPhase::Began, screen);
    }
}

void PointerDriver::Move(Vector2 screen, int fingerId) {
    if (fingerId < 0)
        Input::FeedMouseMove(screen);
    else
        Input::FeedTouch(fingerId, TouchPhase::Moved, screen);
}

void PointerDriver::Release(Vector2 screen, int fingerId) {
    if (fingerId < 0) {
        Input::FeedMouseMove(screen);
        Input::FeedMouseButton(0, false, screen);
    } else {
        Input::FeedTouch(fingerId, TouchPhase::Ended, screen);
    }
}

Vector2 PointerDriver::WorldToScreen(Vector3 world) {
    const Camera* cam = Camera::main();
    // Without a main camera the world x and y are returned unchanged as the screen point.
    return cam ? cam->WorldToScreenPoint(world).XY() : world.XY();
}

Vector2 PointerDriver::CenterOf(const RectTransform& rect) { return rect.ScreenCenter(); }

}  // namespace Engine::UI
