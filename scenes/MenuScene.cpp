#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "scenes/Scenes.h"

using namespace Engine;

namespace {
struct PlaceholderMenu : Component {
    void Start() override { Log::Info("[Menu] placeholder menu"); }
};
}  // namespace

void RegisterMenuScene() {
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) { World::Get().CreateObject("Menu").AddComponent<PlaceholderMenu>(); });
}
