#pragma once
// Plays the classic mode like a small child, through the same pointer events as a person:
// blows up balloons by touching the empty screen, pops them, and now and then drags a finger.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ClassicBalloons {

class ClassicBot : public Engine::Component {
public:
    static constexpr int MAX_BALLOONS = 6;
    void Start() override;
    int inflated() const { return _inflated; }
    int popped() const { return _popped; }

private:
    Engine::Sequence Play();
    Engine::Sequence Tap(Engine::Vector2 screen);
    Engine::Sequence Drag(Engine::Vector2 from, Engine::Vector2 to);
    int _inflated = 0, _popped = 0;
};

}  // namespace ClassicBalloons
