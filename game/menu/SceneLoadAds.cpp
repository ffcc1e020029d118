/*
 * Keeps one instance alive across scenes and, on each scene load, records the active scene's name
 * and logs it. The first load of the menu sets showAdFirstTime; later menu loads add no second log
 * line.
 */
#include "game/menu/SceneLoadAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

using namespace Engine;

Ref<SceneLoadAds> SceneLoadAds::current;

void SceneLoadAds::Awake() {
    if (current && current.Get() != this) {
        Destroy(gameObject());
        return;
    }
    current = this;
    DontDestroyOnLoad(gameObject());
}

void SceneLoadAds::OnEnable() {
    // A duplicate turned away by Awake must not subscribe, or each load would be noted twice.
    if (current.Get() != this) return;
    _sceneLoadedId = SceneManager::sceneLoaded().Subscribe(*this, [this](Scene&, LoadSceneMode) { OnSceneLoaded(); });
}

void SceneLoadAds::OnDisable() {
    SceneManager::sceneLoaded().Unsubscribe(_sceneLoadedId);
    _sceneLoadedId = 0;
}

void SceneLoadAds::OnSceneLoaded() {
    Scene* active = SceneManager::GetActiveScene();
    std::string name = active ? active->name() : std::string();
    Log::Info("SCENE NAME: " + name);
    nextScene = name;
    if (name != "01_Menu") {
        Log::Info("LOAD AD ON THIS SCENE");
    } else if (!showAdFirstTime) {
        Log::Info("DON'T LOAD AD FIRST TIME");
        showAdFirstTime = true;
    }
}
