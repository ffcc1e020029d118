#pragma once
// Keeps a balloon's touch circle at least MIN_MILLIMETRES across on the device's screen (from
// its dots per inch), so small fingers hit small balloons; the picture is not changed. A circle
// already bigger keeps its size. Where circles overlap, the balloon drawn on top still wins.
#include "platform/core/Component.h"

namespace Engine {
class CircleCollider2D;
}

namespace MainGame {

class TouchTarget : public Engine::Component {
public:
    static constexpr float MIN_MILLIMETRES = 10.f;

    TouchTarget(Engine::CircleCollider2D* circle = nullptr, float radius = 0.5f) : _circle(circle), _radius(radius) {}

    // The world radius of a circle MIN_MILLIMETRES across on a screen of `dpi` dots per inch
    // and `screenHeight` pixels, seen by an orthographic camera of `orthographicSize`.
    static float MinWorldRadius(float dpi, int screenHeight, float orthographicSize);

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    Engine::CircleCollider2D* _circle;
    float _radius;  // the circle's own radius, from the picture
};

}  // namespace MainGame
