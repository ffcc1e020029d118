#pragma once
// Reports the screen it stands on once, when the screen starts.
#include <string>
#include "platform/core/Component.h"

class LogScreenViewOnStart : public Engine::Component {
public:
    explicit LogScreenViewOnStart(std::string name = "") : screenName(std::move(name)) {}
    std::string screenName;
    void Start() override;
};
