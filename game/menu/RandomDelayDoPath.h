#pragma once
// Restarts a designed path animation once, after a random pause, so that decorations sharing
// one path do not move in step.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class PathAnimation;
}

class RandomDelayDoPath : public Engine::Component {
public:
    Engine::Ref<Engine::PathAnimation> pathAnimation;

    void Start() override;
};
