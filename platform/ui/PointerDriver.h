#pragma once
// Pressing, moving and releasing a pointer as a person would: it feeds Engine::Input (mouse, or
// a touch with a finger id >= 0) and the event system dispatches on the next frame.
// Tests and bots call these between frames.
#include "platform/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class PointerDriver {
public:
    static void Press(Vector2 screen, int fingerId = -1);
    static void Move(Vector2 screen, int fingerId = -1);
    static void Release(Vector2 screen, int fingerId = -1);
    // Screen point of a world position through the main camera.
    static Vector2 WorldToScreen(Vector3 world);
    // Screen point of the centre of an interface rectangle.
    static Vector2 CenterOf(const RectTransform& rect);
};

}  // namespace Engine::UI
