/*
 * Publishes itself as the shared instance the balloons and the spawner read, and leaves the way
 * back to the menu to a helper released on destruction.
 */
#include "game/classic/ClassicBalloonsManager.h"

#include "game/main/GameBanner.h"
#include "game/main/GameSounds.h"

namespace ClassicBalloons {

void ClassicBalloonsManager::Awake() { Instance = this; }

void ClassicBalloonsManager::OnDestroy() {
    _menuReturn.Release();
    // A later manager may already hold the slot, and its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void ClassicBalloonsManager::Start() {
    MainGame::GameSounds::StopMusic();
    MainGame::GameBanner::ShowForNewGame();
}

void ClassicBalloonsManager::GoToMenu() { _menuReturn.GoToMenu(*this); }

}  // namespace ClassicBalloons
