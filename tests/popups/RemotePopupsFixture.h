#pragma once
// The app's popup managers on one persistent object over fresh stand-ins: the popup stack, the
// remote popups manager (its configuration in a built-in resource of the test's own, or a
// remote value), analytics and, when a test asks, an ads manager with an interstitial that is
// always loaded. Remote popups are made in scenes registered by the test, as the app's scenes
// make theirs.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "popups/RemoteConfigPopup.h"
#include "popups/RemoteConfigPopupsManager.h"
#include "platform/sdk/common/SdkConfig.h"
#include "tests/support/TestAdapters.h"
#include "tests/sdk/StandInFixture.h"

namespace Testing {

class RemotePopupsTest : public StandInTest {
protected:
    using GameMoment = Quillfen::GameMoment;
    struct ScenePopup {
        std::string id;
        int priority = 0;
    };

    Engine::GameObject* managers = nullptr;
    Quillfen::PopupManager* stack = nullptr;
    Quillfen::RemoteConfigPopupsManager* remote = nullptr;
    Quillfen::AdsManager* ads = nullptr;
    AlwaysLoadedInterstitial* interstitial = nullptr;
    // Ids of the remote popups in the order they opened.
    std::vector<std::string> opened;
    // The popups each test scene makes, by scene name.
    std::map<std::string, std::vector<ScenePopup>> scenePopups;

    static Quillfen::RemoteConfigPopupsSettings Settings() {
        Quillfen::RemoteConfigPopupsSettings s;
        s.appStartTargetScene = "Menu";
        s.menuSceneName = "Menu";
        s.ignoredSceneNames = {"Splash"};
        s.enqueuePopups = true;
        s._sendEvents = true;
        return s;
    }

    // Fixed steps until `done`, at most ten seconds of them.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) h.Step();
        return done();
    }

    void WriteBuiltIn(const std::string& json) { WriteFile(dir / "resources" / "PopUp_Conditions_DEFAULT_android.json", json); }
    // A remote value "popups" served by the Firebase stand-in.
    void WriteRemote(const std::string& popupsJson) {
        WriteFile(dir / "remote.json", "{\"popups\": " + popupsJson + "}");
        Engine::LaunchOptions::Current().remoteConfigFile = (dir / "remote.json").string();
        Engine::Sdk::SetBehaviourJson(R"({"firebase": {"dependencySeconds": 0.05, "fetchSeconds": 0.05, "tokenSeconds": 0.05}})");
    }

    // The scenes "Splash" (build index 0), "Menu" and "Game"; each makes its remote popups.
    void RegisterScenes() {
        int index = 0;
        for (const char* name : {"Splash", "Menu", "Game"})
            Engine::SceneManager::RegisterScene(name, index++, [this, name](Engine::Scene&) {
                for (const ScenePopup& p : scenePopups[name]) MakePopup(p.id, p.priority);
            });
    }

    void MakeManagers(Quillfen::RemoteConfigPopupsSettings settings = Settings(), bool withFirebase = false, bool withAds = false) {
        ads = nullptr;
        interstitial = nullptr;
        managers = &h.Create("Managers");
        Engine::World::Get().DontDestroyOnLoad(*managers);
        stack = &managers->AddComponent<Quillfen::PopupManager>();
        auto& background = h.Create("PopupBackground", &managers->transform());
        stack->SetBackground(&background.AddComponent<Engine::Canvas>(), &background.AddComponent<Engine::Button>());
        if (withFirebase) managers->AddComponent<Quillfen::FirebaseManager>();
        managers->AddComponent<Quillfen::EventManager>();
        if (withAds) {
            interstitial = &managers->AddComponent<AlwaysLoadedInterstitial>();
            ads = &managers->AddComponent<Quillfen::AdsManager>();
            Quillfen::AdsManagerSettings adSettings;
            adSettings.m_adsToUse[static_cast<size_t>(Quillfen::FormatIndex(Quillfen::AdFormat::INTERSTITIAL))] = true;
            ads->Configure(adSettings);
            Quillfen::AdsConfiguration config;
            config.TimeBetweenFullScreenAds = 0;
            ads->SetAdsConfiguration(config);
        }
        remote = &managers->AddComponent<Quillfen::RemoteConfigPopupsManager>(std::move(settings));
        if (ads) {
            ads->StartInitialization();
            h.RunSeconds(0.5f);  // the consent service answers, then the adapter's SDK
        }
    }

    Quillfen::RemoteConfigPopup& MakePopup(const std::string& id, int priority) {
        auto& go = h.Create("Remote_" + id);
        auto& canvas = go.AddComponent<Engine::Canvas>();
        auto& popup = go.AddComponent<Quillfen::Popup>();
        popup.SetCanvas(&canvas);
        popup.OnOpen.Subscribe(popup, [this, id] { opened.push_back(id); });
        return go.AddComponent<Quillfen::RemoteConfigPopup>(Quillfen::RemoteConfigPopup::Setup{.popup = &popup, .popupName = id, .priority = priority});
    }
    Quillfen::Popup* PopupOf(const std::string& id) {
        for (auto* p : Engine::FindObjectsOfType<Quillfen::RemoteConfigPopup>())
            if (p->popupName() == id) return p->popup();
        return nullptr;
    }
    // Closes the popup on top of the stack, as its close button would.
    void CloseTop() {
        for (auto* p : Engine::FindObjectsOfType<Quillfen::Popup>())
            if (p->IsOnTop()) {
                p->Close();
                return;
            }
    }
    void Load(const std::string& scene) {
        Engine::SceneManager::LoadScene(scene);
        h.Step(2);  // the scene's popups start, then the moment of its arrival
    }
    // The app quits (the counters are saved) and its objects go; the store stays.
    void EndRun() {
        Engine::World::Get().SendApplicationQuit();
        Engine::World::Reset();
    }
    // ... and starts again on the same store.
    void NewRun(Quillfen::RemoteConfigPopupsSettings settings = Settings()) {
        EndRun();
        opened.clear();
        RegisterScenes();
        MakeManagers(std::move(settings));
    }
    // The "remote_popup_shown" records (as the attribution service got them): "id@moment".
    std::vector<std::string> ShownRecords() {
        std::vector<std::string> out;
        for (auto& r : RecordsNamed("remote_popup_shown"))
            if (r["service"] == "singular") out.push_back(r["params"]["id"].get<std::string>() + "@" + r["params"]["moment"].get<std::string>());
        return out;
    }
};

}  // namespace Testing
