/*
 * Lets the scene load and the wait for the sound overlap: a 3-second clip and a 2-second load
 * switch after about 3 seconds, not 5.
 */
#include "game/menu/Splash_Brisora.h"
#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"

using namespace Engine;

void Splash_Brisora::Start() { StartSequence(LoadNextScene()); }

Sequence Splash_Brisora::LoadNextScene() {
    // Stays 0 without a source or clip, leaving only the load to wait for.
    float wait = 0;
    if (auto* source = audioSource.Get())
        if (auto clip = source->clip()) wait = clip->length();
    auto load = SceneManager::LoadSceneAsync(sceneIndexToGo);
    load->allowSceneActivation = false;
    co_await WaitForSeconds(wait);
    while (load->progress() < 0.9f) co_await NextFrame{};
    load->allowSceneActivation = true;
}

void Splash_Brisora::PlaySoundFromAnimation() {
    if (!Quillfen::AudioManager::IsAudioEnabled()) return;
    if (auto* source = audioSource.Get()) source->Play();
}
