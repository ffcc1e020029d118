/*
 * Forwards sound requests to the audio manager, which is looked up anew at each call; while there
 * is none, requests are dropped, and a null clip is ignored.
 */
#include "game/main/GameSounds.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"

namespace MainGame::GameSounds {

void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    if (auto* audio = Quillfen::AudioManager::Instance.Get()) audio->PlaySound(clip, volume);
}

void PlayNamed(const std::string& id) {
    if (auto* audio = Quillfen::AudioManager::Instance.Get()) audio->PlaySound(id, 1.f);
}

void StopMusic() {
    if (auto* audio = Quillfen::AudioManager::Instance.Get()) audio->StopMusic();
}

}  // namespace MainGame::GameSounds
