/*
 * Punches the button for 0.4 seconds, then starts its mode, captured by value, if a Menu still
 * exists.
 */
#include "game/menu/MenuButton.h"
#include "game/menu/Menu.h"
#include "platform/tween/Tween.h"

using namespace Engine;

void MenuButton::ClickButton() {
    Tweens::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1.f).SetEase(Ease::InOutBounce).OnComplete([mode = gameMode] {
        if (Menu::Instance) Menu::Instance->StartGame(mode);
    });
}
