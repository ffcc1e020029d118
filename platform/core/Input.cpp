/*
 * Turns input events fed at arbitrary moments into a state that down and up queries can read for
 * one whole frame. Feed calls queue key, button and touch changes in the next* fields, and
 * BeginFrame publishes them and clears the edge queues, so an edge is seen from one BeginFrame to
 * the next. Held flags, the pointer position and the acceleration skip the queue and change at
 * once. All of it sits in one shared InputState without a lock.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {
struct InputState {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, down{}, up{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    // Events fed since the last frame began become this frame's state at BeginFrame.
    std::array<bool, static_cast<size_t>(KeyCode::Count)> nextDown{}, nextUp{};
    std::array<bool, 3> nextMouseDown{}, nextMouseUp{};
    Vector2 mouse;
    std::vector<Touch> touches, nextTouches;
    bool multiTouch = true;
    Vector3 acceleration{0, 0, -1};
};
InputState& S() {
    static InputState s;
    return s;
}
// k must be a real key: Count is the array size, so it would index one past the end.
size_t K(KeyCode k) { return static_cast<size_t>(k); }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return S().down[K(key)]; }
bool Input::GetKey(KeyCode key) { return S().held[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[K(key)]; }

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[static_cast<size_t>(b)]; }

int Input::touchCount() {
    auto& s = S();
    int n = static_cast<int>(s.touches.size());
    return s.multiTouch ? n : std::min(n, 1);
}
Touch Input::GetTouch(int index) {
    auto& s = S();
    // touchCount already applies the multi-touch switch, so with it off index 1 gives a default
    // Touch even while two fingers are down.
    if (index < 0 || index >= touchCount()) return {};
    return s.touches[static_cast<size_t>(index)];
}
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

Vector3 Input::acceleration() { return S().acceleration; }
void Input::SetAcceleration(Vector3 g) { S().acceleration = g; }

void Input::FeedKey(KeyCode key, bool down) {
    auto& s = S();
    if (down) {
        // Only a change from released to held queues an edge, so key repeat gives no second down.
        // A press and release between two BeginFrame calls leaves both edges queued with held
        // false.
        if (!s.held[K(key)]) s.nextDown[K(key)] = true;
        s.held[K(key)] = true;
    } else {
        if (s.held[K(key)]) s.nextUp[K(key)] = true;
        s.held[K(key)] = false;
    }
}

void Input::FeedMouseMove(Vector2 position) { S().mouse = position; }

void Input::FeedMouseButton(int button, bool down, Vector2 position) {
    if (!ValidButton(button)) return;
    auto& s = S();
    auto b = static_cast<size_t>(button);
    s.mouse = position;
    if (down) {
        s.nextMouseDown[b] = true;
        s.mouseHeld[b] = true;
    } else {
        s.nextMouseUp[b] = true;
        s.mouseHeld[b] = false;
    }
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto& s = S();
    for (auto& t : s.nextTouches)
        if (t.fingerId == fingerId) {
            t.deltaPosition = position - t.position;
            t.position = position;
            // A touch that began and ended within one frame is still reported as began.
            if (!(t.phase == TouchPhase::Began && phase == TouchPhase::Moved)) t.phase = phase;
            return;
        }
    // A finger without an entry enters with the phase it was fed and a zero delta, as there is no
    // earlier position.
    s.nextTouches.push_back(Touch{fingerId, position, {}, phase});
}

void Input::BeginFrame() {
    auto& s = S();
    s.down = s.nextDown;
    s.up = s.nextUp;
    s.nextDown = {};
    s.nextUp = {};
    s.mouseDown = s.nextMouseDown;
    s.mouseUp = s.nextMouseUp;
    s.nextMouseDown = {};
    s.nextMouseUp = {};
    // Copied before the pruning, so an ended touch is still reported for this one frame.
    s.touches = s.nextTouches;
    // What carries over to the next frame: live fingers, now stationary unless moved again.
    std::erase_if(s.nextTouches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.nextTouches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Reset() { S() = InputState{}; }

}  // namespace Engine
