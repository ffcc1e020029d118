#pragma once
// A screen-edge collider: when it starts, it moves to the middle of its edge of the screen.
#include "platform/core/Component.h"

enum class screenSide : int { up = 0, down = 1, left = 2, right = 3 };

class Wall : public Engine::Component {
public:
    explicit Wall(screenSide side = screenSide::up) : _screenSide(side) {}
    void Start() override;
    screenSide side() const { return _screenSide; }

private:
    screenSide _screenSide;
};
