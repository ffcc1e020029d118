// The remote popups' part of the managers template: the manager of popups shown at game moments,
// the rating flow, and the texts of the store's review card.
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/review/ReviewManager.h"
#include "popups/RateNativo.h"
#include "popups/RemoteConfigPopupsManager.h"
#include "scenes/ManagerSettings.h"

using namespace Engine;

void AddRemotePopupManagers(GameObject& managers) {
    Quillfen::RemoteConfigPopupsSettings settings;
    // Sessions are counted on entering the menu, so that the menu's popups hear start_app; the
    // splash's hand-over to the menu is no return to it.
    settings.appStartTargetScene = "01_Menu";
    settings.menuSceneName = "01_Menu";
    settings.ignoredSceneNames = {"00_Splash"};
    settings.enqueuePopups = true;
    settings._sendEvents = true;
    ApplyManagerSettings("RemoteConfigPopupsManager", settings);
    managers.AddComponent<Quillfen::RemoteConfigPopupsManager>(std::move(settings));
    managers.AddComponent<Quillfen::RateNativo>();

    Review::ReviewManager::SetCardTexts([] {
        Review::CardTexts texts;
        if (auto* l = Quillfen::Localization::Instance.Get()) {
            texts.title = l->GetText("review_title");
            texts.message = l->GetText("review_message");
            texts.submit = l->GetText("review_submit");
            texts.notNow = l->GetText("review_not_now");
        }
        return texts;
    });
}
