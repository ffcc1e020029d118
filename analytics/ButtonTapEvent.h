#pragma once
// Sends an analytics event on every click of the button on the same object.
#include <string>
#include <vector>

#include "analytics/EventManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quillfen {

class ButtonTapEvent : public Engine::Component {
public:
    struct FirebaseParameter {
        std::string paramName;
        std::string paramValue;
    };

    std::string eventName = "button_tap";
    std::vector<FirebaseParameter> parameters{{"button_name", ""}, {"button_screen_name", ""}};

    void Start() override;
    void OnDestroy() override;
    void LogEvent();

private:
    std::vector<EventManager::Parameter> _parameters;
    Engine::SubscriptionId _clickSubscription = 0;
};

}  // namespace Quillfen
