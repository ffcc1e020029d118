#pragma once
// Buttons that drive the ads manager while testing on a device: switch ads off and on, show an
// interstitial, jump to a scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen::DEBUG {

// Each button adds its click handler to `button` when created.
class DebugButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    void Awake() override;

protected:
    virtual void OnClick() = 0;
};

class RemoveAdsButton : public DebugButton {
protected:
    void OnClick() override;
};

class RestoreAdsButton : public DebugButton {
protected:
    void OnClick() override;
};

class ShowInterstitialButton : public DebugButton {
protected:
    void OnClick() override;
};

class TestButtonGoToScene : public Engine::Component {
public:
    std::string m_sceneToGo = "MainMenu";
    void GoToScene();
};

}  // namespace Quillfen::DEBUG
