#pragma once
// The menu of "01_Menu": the title pictures of the current language, menu music, the version
// text, and the start of the chosen game mode (only the first choice counts).
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "game/main/BalloonContent.h"
#include "game/main/GameMode.h"
#include "game/main/LanguageContent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class AudioClip;
class Image;
class Text;
}

class Menu : public Engine::Component {
public:
    static Menu* Instance;

    // A title picture of the language content and the images that show it (a mode's title on
    // its button, or the parents' button). A language whose record lacks the picture shows
    // `fallback` in the images (hidden when none) and the text of `textKey` in `fields`.
    struct Title {
        std::vector<Engine::Ref<Engine::Image>> images{};
        MainGame::SpriteRef MainGame::SO_LanguageContent::*picture = nullptr;
        std::vector<Engine::Ref<Engine::Text>> fields{};
        std::string textKey{};
        MainGame::SpriteRef fallback{};
    };

    // Scene set-up.
    std::shared_ptr<const Engine::AudioClip> menuMusic;
    std::vector<Title> titles;  // the mode titles and the parents' button
    Engine::Ref<Engine::Text> verNumber;
    // Spoken name of a mode's button in the current language (may be empty).
    std::function<std::shared_ptr<const Engine::AudioClip>(GameMode mode)> buttonName;
    // The app's music and voice players.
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
