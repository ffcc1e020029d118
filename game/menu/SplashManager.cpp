/*
 * Starts loading on request and releases the switch one frame after the load is ready.
 */
#include "game/menu/SplashManager.h"
#include "platform/core/SceneManager.h"

using namespace Engine;

void SplashManager::LoadScene() { StartSequence(LoadInBackground()); }

Sequence SplashManager::LoadInBackground() {
    auto load = SceneManager::LoadSceneAsync(scename);
    // While held back, a load counts as ready at 0.9.
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f) co_await NextFrame{};
    co_await NextFrame{};
    load->allowSceneActivation = true;
}
