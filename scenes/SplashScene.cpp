#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "scenes/Scenes.h"

using namespace Engine;

namespace {
// Until the real splash exists: wait a moment, then go to the menu.
struct PlaceholderSplash : Component {
    void Start() override {
        Log::Info("[Splash] placeholder splash");
        Invoke("ToMenu", 1.f, [] { SceneManager::LoadScene("01_Menu"); });
    }
};
}  // namespace

void RegisterSplashScene() {
    SceneManager::RegisterScene("00_Splash", 0, [](Scene&) { World::Get().CreateObject("Splash").AddComponent<PlaceholderSplash>(); });
}
