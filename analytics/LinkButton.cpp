/*
 * Subscribes to the button in Awake and opens the address on a click.
 */
#include "analytics/LinkButton.h"

#include "ads/AdsManager.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"

namespace Quillfen {

LinkButton::LinkButton(Engine::Button* button, std::string url) : _button(button), _url(std::move(url)) {}

void LinkButton::Awake() {
    if (Engine::Button* button = _button.Get()) button->onClick.Subscribe(*this, [this] { OnClick(); });
}

void LinkButton::OnClick() {
    // This has to come before OpenURL, which can send the app to the background. Without a manager
    // the address still opens.
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
    Engine::Application::OpenURL(_url);
}

}  // namespace Quillfen
