#include "scenes/Managers.h"
#include <vector>
#include "ads/debugger/AdsDebuggerTemplate.h"
#include "analytics/FirebaseManager.h"
#include "foundation/NetworkInitializationChecker.h"
#include "foundation/NetworkManager.h"
#include "foundation/PersistentObject.h"
#include "foundation/UniqueNamedObject.h"
#include "foundation/UniqueNamedObjectInstancer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"

using namespace Engine;

// ---- menu, popups, rate prompt, scene-load watcher, start order (menu developer) ----
void AddPopupAndMenuManagers(GameObject& managers);
void AddInitializationOrder(GameObject& managers);
// ---- ads surface, language content, audio and texts (game developer) ----
void AddGameManagers(GameObject& managers);
// ---- Firebase, analytics dispatcher and senders, attribution (analytics developer) ----
void AddAnalyticsManagers(GameObject& managers);
// ---- popups at game moments, the rating flow ----
void AddRemotePopupManagers(GameObject& managers);

// ---- network watching (foundation developer) ----
namespace {
void AddFoundationManagers(GameObject& managers) { managers.AddComponent<Quillfen::NetworkManager>().checkSecondsFrequency = 5; }
// Needs the systems that depend on the network, so it comes after them.
void AddNetworkChecker(GameObject& managers) {
    auto& checker = managers.AddComponent<Quillfen::NetworkInitializationChecker>();
    if (auto* firebase = managers.GetComponent<Quillfen::FirebaseManager>()) checker.networkSystems = {firebase};
}
}  // namespace

void BuildManagers(GameObject& managers) {
    managers.AddComponent<Quillfen::Utils::UniqueNamedObject>();
    managers.AddComponent<Quillfen::Utils::PersistentObject>();
    AddFoundationManagers(managers);
    AddGameManagers(managers);
    AddAnalyticsManagers(managers);
    AddPopupAndMenuManagers(managers);
    AddRemotePopupManagers(managers);
    AddNetworkChecker(managers);
    // Started last: it looks up the systems the other functions added.
    AddInitializationOrder(managers);
}

void RegisterManagers() {
    Prefabs::Register(Prefab{"Managers", BuildManagers});
    Quillfen::RegisterAdsDebuggerTemplate();
}

void InstantiateManagers() {
    const Prefab* managers = Prefabs::Find("Managers");
    if (!managers) {
        RegisterManagers();
        managers = Prefabs::Find("Managers");
    }
    World::Get().CreateObject("Instancer").AddComponent<Quillfen::Utils::UniqueNamedObjectInstancer>(std::vector<Prefab>{*managers});
}
