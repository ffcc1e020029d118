#pragma once
// The menu of "01_Menu": language-dependent titles, menu music, the version text, and the start
// of the chosen game mode (only the first choice counts).
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "game/main/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class AudioClip;
class Text;
}

class Menu : public Engine::Component {
public:
    static Menu* Instance;

    // A title shown on the mode buttons (each title is on two pictures) and its text key.
    struct Title {
        std::vector<Engine::Ref<Engine::Text>> fields;
        std::string textKey;
    };

    // Scene set-up.
    std::shared_ptr<const Engine::AudioClip> menuMusic;
    std::vector<Title> titles;  // the mode titles and the parents' button
    Engine::Ref<Engine::Text> verNumber;
    // Spoken name of a themed mode's button in the current language (may be empty).
    std::function<std::shared_ptr<const Engine::AudioClip>(GameMode mode)> buttonName;
    // The app's music and sound-effect players.
    using ClipPlayer = std::function<void(const std::shared_ptr<const Engine::AudioClip>&)>;
    ClipPlayer playMusic;
    ClipPlayer playSound;

    bool clicked = false;

    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override;

    void StartGame(GameMode level);
    void OnChangeLanguage();

private:
    Engine::Sequence StartSequenceOfMenu();
    Engine::Sequence StartGameSequence(GameMode level);
    Engine::SubscriptionId _languageId = 0;
};
