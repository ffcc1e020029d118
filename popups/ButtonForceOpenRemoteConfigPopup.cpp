/*
 * Forwards a button's clicks to the remote popups manager while the component is enabled. The
 * manager is looked up at each click, so without one the click does nothing.
 */
#include "popups/ButtonForceOpenRemoteConfigPopup.h"

#include "platform/ui/Button.h"
#include "popups/RemoteConfigPopupsManager.h"

namespace Quillfen {

ButtonForceOpenRemoteConfigPopup::ButtonForceOpenRemoteConfigPopup(Engine::Button* button, std::string popupName)
    : _button(button), _popupName(std::move(popupName)) {}

void ButtonForceOpenRemoteConfigPopup::OnEnable() {
    if (Engine::Button* b = _button.Get(); b && _click == 0)
        _click = b->onClick.Subscribe(*this, [this] {
            if (auto* manager = RemoteConfigPopupsManager::Instance.Get()) manager->ForceOpenPopupWithId(_popupName);
        });
}

void ButtonForceOpenRemoteConfigPopup::OnDisable() {
    if (Engine::Button* b = _button.Get()) b->onClick.Unsubscribe(_click);
    // Zero means "not subscribed" and lets the next OnEnable subscribe again.
    _click = 0;
}

}  // namespace Quillfen
