/*
 * Passes a press on its object to the game manager, or ignores it without one.
 */
#include "game/main/TargetNameReplay.h"

#include "game/main/MainGameManager.h"

namespace MainGame {

void TargetNameReplay::OnPointerDown(const Engine::PointerEventData& /*eventData*/) {
    if (MainGameManager* manager = MainGameManager::Instance) manager->RepeatTargetName();
}

}  // namespace MainGame
