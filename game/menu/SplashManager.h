#pragma once
// An older splash: loads `scename` in the background and switches as soon as it is ready.
#include <string>
#include "platform/core/Component.h"
#include "platform/routine/Sequence.h"

class SplashManager : public Engine::Component {
public:
    std::string scename;

    // Called by the splash animation.
    void LoadScene();

private:
    Engine::Sequence LoadInBackground();
};
