#pragma once
// Gives a source a slightly different pitch each time its object starts, so repeated sounds
// do not sound mechanical.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace Quillfen {

class RandomPitch : public Engine::Component {
public:
    static constexpr float MIN_PITCH = 0.975f;
    static constexpr float MAX_PITCH = 1.075f;

    RandomPitch() = default;
    explicit RandomPitch(Engine::AudioSource* source) : audioSource(source) {}

    void Start() override {
        if (audioSource) audioSource->SetPitch(Engine::Random::Range(MIN_PITCH, MAX_PITCH));
    }

    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace Quillfen
