#pragma once
// Runs the app at the display's own refresh rate.
#include "platform/core/Component.h"

class LaunchSettings : public Engine::Component {
public:
    void Start() override;
};
