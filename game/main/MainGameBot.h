#pragma once
// Plays the main game like a small child, through the same pointer events as a person: waits
// for the intro, touches balloons that carry the target after a human pause (0.5 to 1.5 s),
// now and then a wrong one, and presses the next button on the transition screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace MainGame {

class Balloon;

class MainGameBot : public Engine::Component {
public:
    static constexpr float WRONG_TOUCH_CHANCE = 0.15f;
    static constexpr float MIN_PAUSE = 0.5f, MAX_PAUSE = 1.5f;

    void Start() override;
    int touches() const { return _touches; }

    // A touchable balloon on screen: the target unless `wrong`; null when none is in view.
    static Balloon* PickBalloon(bool wrong);

private:
    Engine::Sequence Play();
    Engine::Sequence Tap(Engine::Vector2 screen);
    int _touches = 0;
};

}  // namespace MainGame
