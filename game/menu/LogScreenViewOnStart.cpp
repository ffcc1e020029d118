/*
 * Sends one screen view at start; an empty screenName, the default, sends nothing.
 */
#include "game/menu/LogScreenViewOnStart.h"
#include "game/menu/GameManager.h"

void LogScreenViewOnStart::Start() {
    if (!screenName.empty()) GameManager::LogScreenView(screenName);
}
