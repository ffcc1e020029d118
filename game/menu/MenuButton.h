#pragma once
// A mode button of the menu: a click punches it, and the end of the punch starts its mode.
#include "game/main/GameMode.h"
#include "platform/core/Component.h"

class MenuButton : public Engine::Component {
public:
    GameMode gameMode = GameMode::faces;

    void ClickButton();
};
