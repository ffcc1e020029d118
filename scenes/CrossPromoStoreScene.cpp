// "QFN_CrossPromoStore": the store screen of the maker's other games, and the cross
// promotion's templates with the loader's build settings.
#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/CrossPromoStoreManager.h"
#include "crosspromo/CrossPromoViews.h"
#include "crosspromo/StoreScreenHelpers.h"
#include "crosspromo/Templates.h"
#include "game/main/SceneParts.h"
#include "game/main/ScreenLayout.h"
#include "game/menu/LogScreenViewOnStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ManagerSettings.h"
#include "scenes/AgeGate.h"
#include "scenes/ExitQuestion.h"
#include "scenes/Managers.h"
#include "scenes/Scenes.h"

using namespace Engine;
namespace CP = Quillfen::CrossPromo;

namespace {

constexpr int STORE_BUILD_INDEX = 4;

void BuildStore(Scene&) {
    InstantiateManagers();
    MainGame::SceneParts::MainCamera();
    EventSystem& events = EventSystem::EnsureExists();
    auto& drag = events.gameObject().AddComponent<CP::AdaptingEventSystemDragThreshold>();
    drag.eventSystem = &events;
    CP::CrossPromoStoreManager& store = CP::BuildStoreScreen({.scaler = MainGame::SCREEN_LAYOUT});
    store.gameObject().AddComponent<LogScreenViewOnStart>("cross_promo_store_screen");
    AddAgeGate();  // every game of the store leaves the app
    AddKioskExitQuestion();
}

}  // namespace

void RegisterCrossPromoStoreScene() {
    CP::CrossPromoInfoLoaderSettings settings;
    ApplyManagerSettings("CrossPromoInfoLoader", settings);  // a settings file may choose otherwise
    CP::RegisterTemplates(settings);
    SceneManager::RegisterScene(CP::Utilities::_DefaultCrossPromoStoreSceneName, STORE_BUILD_INDEX, BuildStore);
}
