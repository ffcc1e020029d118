#pragma once
// The game's own "rate us" prompt: never on the first run, then each time the menu is first
// reached in a run until the player says Yes or Don't ask again.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
class AudioSource;
}

class PopupRate : public Engine::Component {
public:
    static constexpr const char* PP_RATE_POPUP = "Rate_Popup";
    static constexpr const char* SCREEN_NAME = "popup_rate_screen";
    static Engine::Ref<PopupRate> Instance;

    // Scene set-up.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::AudioSource> audio_source;

    bool clicked = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Btn_No();
    void Btn_Yes();
    void Btn_DontAskAgain();
    void Disable();
    void Try_Open_Popup();

private:
    // Plays the click, closes the prompt and reports the tap; false once an answer was given.
    bool Answer(const char* buttonName);
    void Trigger(const char* name);
    Engine::SubscriptionId _sceneLoadedId = 0;
    bool _shown = false;  // the prompt was opened in this run
};
