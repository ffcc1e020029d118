#pragma once
// A mode button of the menu: a click punches it, and the end of the punch starts its mode.
#include "platform/core/Component.h"

class MenuButton : public Engine::Component {
public:
    // The game mode number stored under "GameMode" (5 = classic).
    int gameMode = 0;

    void ClickButton();
};
