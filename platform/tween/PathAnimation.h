#pragma once
// A designed path: the object moves through waypoints over a duration, through the tweening
// facility. Restart() plays it again from the first waypoint.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace Engine {

class PathAnimation : public Component {
public:
    enum class Shape { Linear, Smooth };  // Smooth: a Catmull-Rom curve through the points

    std::vector<Vector3> waypoints;  // the start is the first waypoint
    bool local = false;              // waypoints in the parent's space
    Shape shape = Shape::Linear;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Default;
    int loops = 0;                   // < 0 forever
    bool yoyo = false;
    bool autoPlay = true;            // play when the component starts

    void Restart();
    void Kill();
    bool IsPlaying() const { return _tween.IsActive(); }
    Vector3 Evaluate(float progress) const;
    Event<> onComplete;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween _tween;
    float _progress = 0;
};

// A designed tween of the object's own transform (move, scale, rotate or punch), restartable.
class TweenAnimation : public Component {
public:
    enum class Kind { Move, MoveLocal, Scale, Rotate, PunchScale };

    Kind kind = Kind::Scale;
    Vector3 from{};
    bool useFrom = false;  // otherwise the current value is the start
    Vector3 to{1, 1, 1};   // end value, or punch strength
    bool relative = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Default;
    int loops = 0;
    bool yoyo = false;
    int vibrations = 10;
    float elasticity = 1;
    bool autoPlay = true;

    void Restart();
    void Kill();
    bool IsPlaying() const { return _tween.IsActive(); }
    Event<> onComplete;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween _tween;
    Vector3 _origin{};
    bool _haveOrigin = false;
};

}  // namespace Engine
