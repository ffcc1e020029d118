#pragma once
// For start-up measurements (--quit-when-menu-ready=1): quits the app on the first frame in
// which the menu takes touches, after logging the frame count.
#include "platform/core/Component.h"

class MenuReadyProbe : public Engine::Component {
public:
    void Update() override;
};
