#pragma once
// Sound from animation events. An event whose function is "PlaySound:<name>" on the animator
// of the same object plays the library sound <name>; PlaySound can also be called directly.
#include <string>

#include "platform/core/Component.h"

namespace Quillfen {

class AnimatorSound : public Engine::Component {
public:
    static constexpr const char* EVENT_PREFIX = "PlaySound:";

    void Awake() override;
    void PlaySound(const std::string& soundName);
};

}  // namespace Quillfen
