/*
 * Sets two lists of objects active or inactive by whether the remote configuration names a popup.
 * Start decides at once if the configuration is ready or there is no manager; otherwise the
 * decision waits for the manager's ready event.
 */
#include "popups/EnableObjectsIfRemotePopup.h"

#include "platform/core/GameObject.h"
#include "popups/RemoteConfigPopupsManager.h"

namespace Quillfen {

EnableObjectsIfRemotePopup::EnableObjectsIfRemotePopup(std::string name, std::vector<Engine::GameObject*> enable, std::vector<Engine::GameObject*> disable)
    : remotePopupName(std::move(name)) {
    for (auto* o : enable) toEnable.emplace_back(o);
    for (auto* o : disable) toDisable.emplace_back(o);
}

void EnableObjectsIfRemotePopup::Start() {
    auto* manager = RemoteConfigPopupsManager::Instance.Get();
    // Without a manager there is no configuration: the entry counts as absent.
    if (!manager || manager->isPopUpInfoReady()) {
        Decide();
        return;
    }
    _infoReady = manager->OnPopupInfoReady.Subscribe(*this, [this] {
        _infoReady = 0;
        Decide();
    });
}

void EnableObjectsIfRemotePopup::Decide() {
    auto* manager = RemoteConfigPopupsManager::Instance.Get();
    // Without a manager this is false, so `toEnable` are hidden and `toDisable` shown.
    const bool found = manager && manager->IsPopupInJson(remotePopupName);
    for (auto& o : toEnable)
        if (o) o->SetActive(found);
    // An object in both lists ends as this loop sets it.
    for (auto& o : toDisable)
        if (o) o->SetActive(!found);
}

void EnableObjectsIfRemotePopup::OnDestroy() {
    // A non-zero id means the ready event has not arrived yet.
    if (auto* manager = RemoteConfigPopupsManager::Instance.Get(); manager && _infoReady != 0) manager->OnPopupInfoReady.Unsubscribe(_infoReady);
    _infoReady = 0;
}

}  // namespace Quillfen
