#pragma once
// Watches scene loads for the whole run and notes where an ad could be loaded; it shows none.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class SceneLoadAds : public Engine::Component {
public:
    static Engine::Ref<SceneLoadAds> current;

    bool showAdFirstTime = false;
    std::string nextScene;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded();
    Engine::SubscriptionId _sceneLoadedId = 0;
};
