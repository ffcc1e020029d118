#pragma once
// Plays a library sound when the button on the same object is clicked.
#include <string>

#include "platform/core/Component.h"

namespace Quillfen {

class OnClickSound : public Engine::Component {
public:
    OnClickSound() = default;
    explicit OnClickSound(std::string name) : audioName(std::move(name)) {}
    void Awake() override;

    std::string audioName;
};

}  // namespace Quillfen
