/*
 * Moves an object's transform by tweens set up from component fields, either along waypoints or
 * from one value to another. In both components Start calls Restart when autoPlay is set, and
 * Restart ends the previous tween first, so that two tweens do not write to the same transform.
 * Disabling or destroying the component also kills its tween, whose callbacks hold this.
 */
#include "platform/tween/PathAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

namespace {

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend it.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

Vector3 PathAnimation::Evaluate(float progress) const {
    if (waypoints.empty()) return local ? transform().localPosition() : transform().position();
    if (waypoints.size() == 1) return waypoints.front();
    // Segments share the progress by their length, so the speed along a linear path is even.
    const size_t n = waypoints.size();
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += Vector3::Distance(waypoints[i - 1], waypoints[i]);
    // Easing that overshoots is cut off here, so the object stops at the ends of the path.
    float wanted = Mathf::Clamp01(progress) * total;
    for (size_t i = 1; i < n; ++i) {
        float len = Vector3::Distance(waypoints[i - 1], waypoints[i]);
        // The last segment takes whatever is left, even if rounding makes it slightly too long.
        // With lengths 3 and 1, progress 0.875 gives 3.5: the first segment uses 3 and the second
        // is entered at f = 0.5.
        if (wanted > len && i + 1 < n) {
            wanted -= len;
            continue;
        }
        // Two equal waypoints give length 0, which must not be divided by.
        float f = len > 0 ? std::min(1.f, wanted / len) : 1.f;
        if (shape == Shape::Linear) return Vector3::Lerp(waypoints[i - 1], waypoints[i], f);
        // At either end of the path the missing neighbour is replaced by the end point itself.
        Vector3 p0 = waypoints[i >= 2 ? i - 2 : 0];
        Vector3 p3 = waypoints[i + 1 < n ? i + 1 : n - 1];
        return CatmullRom(p0, waypoints[i - 1], waypoints[i], p3, f);
    }
    return waypoints.back();
}

void PathAnimation::Restart() {
    Kill();
    if (waypoints.empty()) return;
    _progress = 0;
    auto place = [this](float p) {
        _progress = p;
        Vector3 at = Evaluate(p);
        if (local) transform().SetLocalPosition(at);
        else transform().SetPosition(at);
    };
    // Puts the object on the first waypoint at once, so it already waits there during a delay.
    place(0);
    _tween = Tweens::Float([this] { return _progress; }, place, 1, duration, this)
                 .SetEase(ease)
                 .SetDelay(delay)
                 .SetLoops(loops, yoyo)
                 .OnComplete([this] { onComplete.Invoke(); });
}

void PathAnimation::Kill() { _tween.Kill(); }
void PathAnimation::Start() {
    if (autoPlay) Restart();
}
void PathAnimation::OnDisable() { Kill(); }
void PathAnimation::OnDestroy() { Kill(); }

void TweenAnimation::Restart() {
    Kill();
    Transform& t = transform();
    // The designed start: the values the object had when this animation first played.
    if (!_haveOrigin) {
        // Taken only once, so a restart in the middle of a tween does not adopt the half-way value
        // as its start. A rotation is a single angle and is kept in x.
        _origin = kind == Kind::Move ? t.position() : kind == Kind::MoveLocal ? t.localPosition()
                : kind == Kind::Rotate ? Vector3{t.localRotation(), 0, 0} : t.localScale();
        _haveOrigin = true;
    }
    Vector3 start = useFrom ? from : _origin;
    switch (kind) {
        case Kind::Move: _tween = Tweens::Move(t, to, duration).SetFrom(start); break;
        case Kind::MoveLocal: _tween = Tweens::MoveLocal(t, to, duration).SetFrom(start); break;
        case Kind::Scale: _tween = Tweens::Scale(t, to, duration).SetFrom(start); break;
        case Kind::Rotate: _tween = Tweens::Rotate(t, to.x, duration).SetFrom(start.x); break;
        case Kind::PunchScale:
            // SetFrom has no effect on a punch, so the scale is put back directly.
            t.SetLocalScale(_origin);
            _tween = Tweens::PunchScale(t, to, duration, vibrations, elasticity);
            break;
    }
    _tween.SetRelative(relative).SetEase(ease).SetDelay(delay).SetLoops(loops, yoyo).OnComplete([this] { onComplete.Invoke(); });
}

void TweenAnimation::Kill() { _tween.Kill(); }
void TweenAnimation::Start() {
    if (autoPlay) Restart();
}
void TweenAnimation::OnDisable() { Kill(); }
void TweenAnimation::OnDestroy() { Kill(); }

}  // namespace Engine
