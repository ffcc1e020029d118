/*
 * Tells the ads manager, if there is one, before handing the address to the platform.
 */
#include "parental/OutsidePage.h"

#include "ads/AdsManager.h"
#include "platform/device/Application.h"

namespace Quillfen {

void OpenOutsidePage(const std::string& url) {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
    Engine::Application::OpenURL(url);
}

}  // namespace Quillfen
