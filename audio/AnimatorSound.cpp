/*
 * Connects animation events to the sound manager: Awake subscribes to the animator on the same
 * object, and without one the component stays idle.
 */
#include "audio/AnimatorSound.h"

#include "audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Animator.h"

namespace Quillfen {

void AnimatorSound::Awake() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    animator->onAnimationEvent.Subscribe(*this, [this](const std::string& function) {
        std::string_view prefix = EVENT_PREFIX;
        // "PlaySound:pop" matches on its first 10 characters and passes on "pop"; text shorter
        // than the prefix cannot match.
        if (function.compare(0, prefix.size(), prefix) == 0) PlaySound(function.substr(prefix.size()));
    });
}

void AnimatorSound::PlaySound(const std::string& soundName) {
    if (auto* audio = AudioManager::Instance.Get()) audio->PlaySound(soundName, 1.0f);
}

}  // namespace Quillfen
