#pragma once
// Keeps its object only on the platforms whose flag is set.
#include "platform/core/Component.h"

namespace Quillfen::Utils {

class ActivateOnBuildTarget : public Engine::Component {
public:
    ActivateOnBuildTarget() = default;
    ActivateOnBuildTarget(bool onAndroid, bool onIOS, bool onWebGL) : android(onAndroid), iOS(onIOS), webGL(onWebGL) {}

    bool android = false;
    bool iOS = false;
    bool webGL = false;

    void Awake() override;
};

}  // namespace Quillfen::Utils
