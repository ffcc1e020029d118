#pragma once
// The splash: loads the next scene in the background, holds it back for the length of the splash
// sound, then lets it take over.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class AudioSource;
}

class Splash_Brisora : public Engine::Component {
public:
    int sceneIndexToGo = 1;
    Engine::Ref<Engine::AudioSource> audioSource;

    void Start() override;
    // Called by the splash animation.
    void PlaySoundFromAnimation();

private:
    Engine::Sequence LoadNextScene();
};
