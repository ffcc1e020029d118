#pragma once
// Sets the engine's multi-touch switch when created (off: only the first finger is reported).
#include "platform/core/Component.h"

namespace Quillfen::Utils {

class Multitouch : public Engine::Component {
public:
    explicit Multitouch(bool multiTouchEnabled = false) : _multiTouchEnabled(multiTouchEnabled) {}
    void Awake() override;

private:
    bool _multiTouchEnabled;
};

}  // namespace Quillfen::Utils
