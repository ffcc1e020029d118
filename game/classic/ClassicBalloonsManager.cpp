#include "game/classic/ClassicBalloonsManager.h"

#include "ads/AdsManager.h"
#include "game/main/GameSounds.h"

namespace ClassicBalloons {

void ClassicBalloonsManager::Awake() { Instance = this; }

void ClassicBalloonsManager::OnDestroy() {
    _menuReturn.Release();
    if (Instance == this) Instance = nullptr;
}

void ClassicBalloonsManager::Start() {
    MainGame::GameSounds::StopMusic();
    if (auto* ads = Quillfen::AdsManager::Instance.Get()) ads->ShowBanner(false);
}

void ClassicBalloonsManager::GoToMenu() { _menuReturn.GoToMenu(*this); }

}  // namespace ClassicBalloons
