#pragma once
// Plays a clip when the button on the same object is clicked.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Quillfen {

class OnClickAudioClip : public Engine::Component {
public:
    OnClickAudioClip() = default;
    explicit OnClickAudioClip(std::shared_ptr<const Engine::AudioClip> c) : clip(std::move(c)) {}
    void Awake() override;

    std::shared_ptr<const Engine::AudioClip> clip;
};

}  // namespace Quillfen
