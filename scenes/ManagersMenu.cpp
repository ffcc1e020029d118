// The menu developer's part of the managers template: the popup stack with its dimming
// background, the game's rate prompt, the scene-load watcher, the analytics of game screens,
// the whole-app bot, and the start order of the systems that wait for outside services.
#include "ads/AdsManager.h"
#include "ads/collapsible/CollapsibleBannerManager.h"
#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "foundation/InitializableSystemInitializationOrder.h"
#include "game/main/ScreenLayout.h"
#include "game/menu/AppAutoplay.h"
#include "game/menu/GameManager.h"
#include "game/menu/LaunchSettings.h"
#include "game/menu/RatePromptView.h"
#include "game/menu/SceneLoadAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "popups/PopupManager.h"

using namespace Engine;

namespace {

void SendEvent(const std::string& name, const GameManager::TextParameters& parameters) {
    auto* events = Quillfen::EventManager::Instance.Get();
    if (!events) return;
    std::vector<Quillfen::EventManager::Parameter> list;
    for (const auto& [key, value] : parameters) list.emplace_back(key, value);
    events->Send(name, list);
}

void AddPopupManager(GameObject& managers) {
    auto& popups = managers.AddComponent<Quillfen::PopupManager>();
    popups.screenEventName = "screen_view";
    popups.screenParameterName = "screen_name";
    popups.SetScreenEventSender([](const std::string& event, const std::string& parameter, const std::string& value) {
        SendEvent(event, {{parameter, value}});
    });
    Canvas& background = UI::Canvas({.name = "PopupBackground", .parent = &managers.transform(), .sortingOrder = 999, .scaler = MainGame::SCREEN_LAYOUT});
    UI::Image(background.transform(), {.rect = {.name = "Dim"}, .color = {0.10f, 0.08f, 0.25f, 0.55f}});
    auto& button = background.gameObject().AddComponent<Button>();
    button.pressedColor = button.normalColor;
    popups.SetBackground(&background, &button);
    Ref<GameObject> backgroundObject(&background.gameObject());
    popups.OpenBackgroundAnimation.Subscribe(popups, [backgroundObject] {
        if (backgroundObject) backgroundObject->SetActive(true);
    });
    popups.CloseBackgroundAnimation.Subscribe(popups, [backgroundObject] {
        if (backgroundObject) backgroundObject->SetActive(false);
    });
    background.gameObject().SetActive(false);
}

}  // namespace

void AddPopupAndMenuManagers(GameObject& managers) {
    GameManager::SetEventSender(SendEvent);
    managers.AddComponent<LaunchSettings>();
    AddPopupManager(managers);
    World::Get().CreateObject("SceneLoadAds", &managers.transform()).AddComponent<SceneLoadAds>();
    BuildRatePrompt(managers.transform());
    if (LaunchOptions::Current().autoplay) World::Get().CreateObject("AppAutoplay", &managers.transform()).AddComponent<AppAutoplay>();
}

// The ads manager and the collapsible-banner rules never start themselves: they start once
// remote configuration has passed (its readers have then set their records), or after a time
// limit when it cannot.
void AddInitializationOrder(GameObject& managers) {
    auto* firebase = managers.GetComponent<Quillfen::FirebaseManager>();
    auto entryFor = [firebase](Quillfen::InitializableSystem* system) {
        Quillfen::SystemInitializationDependencies entry;
        entry.initializableSystem = system;
        if (firebase) entry.dependencies.emplace_back(firebase);
        entry.secondsTimeout = 10;
        return entry;
    };
    std::vector<Quillfen::SystemInitializationDependencies> entries;
    if (auto* ads = managers.GetComponent<Quillfen::AdsManager>()) entries.push_back(entryFor(ads));
    if (auto* collapsible = managers.GetComponent<Quillfen::CollapsibleBannerManager>()) entries.push_back(entryFor(collapsible));
    if (entries.empty()) return;
    managers.AddComponent<Quillfen::InitializableSystemInitializationOrder>().SetParallelInitializations(std::move(entries));
}
