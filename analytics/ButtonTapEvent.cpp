/*
 * Prepares the event's parameters in Start and sends them through EventManager on each click of
 * the button.
 */
#include "analytics/ButtonTapEvent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Quillfen {

void ButtonTapEvent::Start() {
    _parameters.clear();
    // The values are copied once, so later changes to `parameters` are not sent, whereas eventName
    // is read at each click.
    for (const auto& p : parameters) _parameters.emplace_back(p.paramName, p.paramValue);
    if (auto* button = GetComponent<Engine::Button>()) _clickSubscription = button->onClick.Subscribe(*this, [this] { LogEvent(); });
}

void ButtonTapEvent::OnDestroy() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.Unsubscribe(_clickSubscription);
}

void ButtonTapEvent::LogEvent() {
    if (EventManager::Instance) EventManager::Instance->Send(eventName, _parameters);
}

}  // namespace Quillfen
