#pragma once
// Pointer, touch, key and motion state of the current frame. Backends (the window, the headless
// bot, tests) feed events in; components read them. Positions are screen pixels with the
// origin at the bottom left.
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

enum class KeyCode { Escape, Backspace, F11, Space, Return, Left, Right, Up, Down, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Keys.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Mouse, which also stands for the first finger when there is no touch screen.
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    // Touches of this frame; with multi-touch off only the first finger is reported.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Device acceleration in g (x right, y up, z out of the screen).
    static Vector3 acceleration();

    // Feeding events (backends, bots and tests).
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void SetAcceleration(Vector3 g);

    // Starts a new frame: down/up flags of the last frame are cleared, ended touches removed.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Engine
