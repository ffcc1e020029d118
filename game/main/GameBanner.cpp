/*
 * Sends banner requests to the collapsible banner manager when it exists, otherwise to the ads
 * manager; with neither, both functions do nothing. The two managers are tried in the same order
 * for showing and destroying.
 */
#include "game/main/GameBanner.h"

#include "ads/AdsManager.h"
#include "ads/collapsible/CollapsibleBannerManager.h"

namespace MainGame::GameBanner {

void ShowForNewGame() {
    if (auto* collapsible = Quillfen::CollapsibleBannerManager::Instance.Get()) collapsible->ShowBanner(true, true);
    else if (auto* ads = Quillfen::AdsManager::Instance.Get()) ads->ShowBanner(false);
}

void Destroy() {
    if (auto* collapsible = Quillfen::CollapsibleBannerManager::Instance.Get()) collapsible->DestroyBanner();
    else if (auto* ads = Quillfen::AdsManager::Instance.Get()) ads->DestroyBanner();
}

}  // namespace MainGame::GameBanner
