/*
 * Connects debug buttons to the ads manager. The base class subscribes in Awake and its handler
 * calls the virtual OnClick, where each subclass looks the manager up afresh and does nothing if
 * there is none.
 */
#include "ads/debugger/DebugButtons.h"

#include "ads/AdsManager.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace Quillfen::DEBUG {

void DebugButton::Awake() {
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { OnClick(); });
}

void RemoveAdsButton::OnClick() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->RemoveAds();
}

void RestoreAdsButton::OnClick() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->RestoreAds();
}

void ShowInterstitialButton::OnClick() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->ShowInterstitialAd();
}

void TestButtonGoToScene::GoToScene() { Engine::SceneManager::LoadScene(m_sceneToGo); }

}  // namespace Quillfen::DEBUG
