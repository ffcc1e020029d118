#pragma once
// Tweening: values driven from a start to an end over a duration, through an easing curve.
//
//   Tweens::Move(balloon.transform(), target, 0.8f).OnComplete([this] { Arrived(); });
//   Tweens::MoveX(bubble.transform(), 5, 1.5f).SetRelative().SetEase(Ease::Linear);
//   Tweens::Scale(bubble.transform(), 1, 0.5f).SetFrom(0.6f);     // 0.6 is applied at once
//   Tweens::Kill(&balloon.transform());                         // no completion runs
//
// Tweens run in game time unless SetRealTime() is asked, start on the frame after they are
// built (after an optional delay), and die quietly with the object they drive. Records are
// pooled: after warming up, starting and updating tweens allocates nothing.
//
// Each frame the engine advances tweens after Update, sequences and delayed calls, and before
// LateUpdate, so LateUpdate and rendering see the frame's values.
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/routine/Sequence.h"
#include "platform/tween/Ease.h"

namespace Engine {

class GameObject;
class Object;
class Transform;

using TweenCallback = std::function<void()>;

// Handle to a tween (or a sequence); empty once the tween completed or was killed.
class Tween {
public:
    Tween() = default;
    Tween(uint32_t slot_, uint32_t generation_) : slot(slot_), generation(generation_) {}

    // Not yet completed or killed.
    bool IsActive() const;
    // Active and not paused (also true while waiting out its delay).
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Start value, applied to the target at once; otherwise the start is read when the tween
    // begins. Scalars set every component of vector tweens.
    Tween& SetFrom(float value);
    Tween& SetFrom(Vector2 value);
    Tween& SetFrom(Vector3 value);
    // The end value is an offset from the start value ("x by +5").
    Tween& SetRelative(bool relative = true);
    // Unscaled time instead of game time.
    Tween& SetRealTime(bool realTime = true);
    // loops < 0 repeats forever; yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, bool yoyo = false);
    Tween& OnComplete(TweenCallback action);
    Tween& Pause();
    Tween& Play();

    // Stops the tween where it is; with `complete` it first jumps to the end and runs its
    // completion action.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Goes back to the start values and plays again (only while active).
    void Restart();

    // Duration of one loop, without the delay.
    float Duration() const;
    // Seconds played (delay excluded) of the current loop.
    float Elapsed() const;

    bool operator==(const Tween&) const = default;

    // Internal: pool slot and generation.
    uint32_t slot = 0;
    uint32_t generation = 0;
};

// Tweens and callbacks laid out on one timeline. Append puts an item after everything so far;
// Join starts it together with the previous tween, sequence or callback (intervals are not
// items); sequences can hold sequences. A tween's delay and loops count as part of its place
// on the timeline, so set them before adding it. Sequences play once.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    static TweenSequence Create();

    TweenSequence& Append(Tween tween);
    TweenSequence& Join(Tween tween);
    TweenSequence& Insert(float atSeconds, Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(TweenCallback action);
    TweenSequence& InsertCallback(float atSeconds, TweenCallback action);

private:
    explicit TweenSequence(Tween t) : Tween(t) {}
    TweenSequence& InsertCallbackAt(float atSeconds, TweenCallback action, bool moveLast);
};

// How a tween reads and writes a property of a target type it does not know (interface and
// sprite tweens are built on it). Up to three float components.
struct TweenProperty {
    using Read = void (*)(const void* target, float out[3]);
    using Write = void (*)(void* target, const float in[3]);
    Read read = nullptr;
    Write write = nullptr;
    uint8_t components = 1;
};

namespace Tweens {

// World position.
Tween Move(Transform& transform, Vector3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
// Local position.
Tween MoveLocal(Transform& transform, Vector3 to, float duration);
Tween MoveLocalX(Transform& transform, float to, float duration);
Tween MoveLocalY(Transform& transform, float to, float duration);
// Local scale.
Tween Scale(Transform& transform, Vector3 to, float duration);
Tween Scale(Transform& transform, float to, float duration);
// Local rotation about the view axis, degrees.
Tween Rotate(Transform& transform, float toDegrees, float duration);
// Shakes the local scale around its start value and returns to it exactly. `vibrations` is the
// number of swings; `elasticity` (0..1) how far each swing goes back past the start.
Tween PunchScale(Transform& transform, Vector3 strength, float duration, int vibrations = 10, float elasticity = 1);
// Plain float; `owner` (optional) ends the tween when destroyed.
Tween Float(float& value, float to, float duration, const Object* owner = nullptr);
Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            const Object* owner = nullptr);
// Any property described by `property`. `target` is the object written; `key` is what Kill
// matches (usually the component); `lifetime` ends the tween when destroyed.
Tween Custom(void* target, const void* key, const Object* lifetime, const TweenProperty& property, Vector3 to,
             float duration);

// Stops every tween driving `target` (a transform, a component or a game object: the latter
// also matches its transform and components), without completing them unless asked. Tweens
// inside sequences are removed from them. Returns how many were stopped.
int Kill(const void* target, bool complete = false);
void KillAll();
// Whether any active tween drives `target` (matched as in Kill).
bool IsTweening(const void* target);
int ActiveCount();
// Number of pooled records (active and free); for tests and benchmarks.
int PoolSize();
// Advances every tween; the engine calls this once per frame. Exposed for benchmarks.
void Update(float gameDelta, float realDelta);

}  // namespace Tweens

// co_await WaitForTween(t): resumes once the tween completed or was killed.
struct WaitForTween : WaitUntil {
    explicit WaitForTween(Tween t) : WaitUntil([t] { return !t.IsActive(); }) {}
};

}  // namespace Engine
