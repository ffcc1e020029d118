/*
 * Runs the menu as two sequences. The first fills the titles, follows language changes, starts the
 * music and version text after the frame's end, and removes the banner a second later. The second
 * stores the chosen mode, speaks its name and loads the scene after half a second.
 */
#include "game/menu/Menu.h"
#include "game/main/GameBanner.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Quillfen::Localization;

Menu* Menu::Instance = nullptr;

void Menu::Start() { StartSequence(StartSequenceOfMenu()); }

void Menu::OnDestroy() {
    if (auto* localization = Localization::Instance.Get()) localization->OnChangeLanguage.Unsubscribe(_languageId);
    // A newer menu may already have put itself here in Awake, so only this menu's own entry is
    // cleared.
    if (Instance == this) Instance = nullptr;
}

Sequence Menu::StartSequenceOfMenu() {
    // Fills the titles before the first wait, without needing a language change to happen.
    OnChangeLanguage();
    if (auto* localization = Localization::Instance.Get())
        _languageId = localization->OnChangeLanguage.Subscribe(*this, [this] { OnChangeLanguage(); });
    co_await WaitForEndOfFrame{};
    if (playMusic && menuMusic) playMusic(menuMusic);
    if (auto* text = verNumber.Get()) text->SetText(Application::version());
    co_await WaitForSeconds(1.f);
    MainGame::GameBanner::Destroy();
}

void Menu::OnChangeLanguage() {
    auto* localization = Localization::Instance.Get();
    const MainGame::SO_LanguageContent* content = nullptr;
    if (auto* contents = LanguageContentManager::Instance.Get(); contents && localization) content = contents->Get(localization->language());
    for (auto& title : titles) {
        // Each title names its picture as a pointer to member, so one loop serves them all. Null
        // here means no content for the language, no member chosen or no picture in the record.
        MainGame::SpriteRef picture = content && title.picture ? content->*title.picture : nullptr;
        for (auto& image : title.images)
            if (auto* i = image.Get()) {
                i->sprite = picture ? picture : title.fallback;
                i->SetEnabled(i->sprite != nullptr);
            }
        const std::string text = !picture && localization && !title.textKey.empty() ? localization->GetText(title.textKey) : std::string();
        for (auto& field : title.fields)
            if (auto* t = field.Get()) {
                // With a picture the text is emptied and its field disabled; otherwise the field
                // shows the translation, even beside a fallback sprite.
                t->SetText(text);
                t->SetEnabled(!picture);
            }
    }
}

void Menu::StartGame(GameMode level) {
    // Nothing here resets the flag, so further taps during the half-second wait cannot start a
    // second load.
    if (clicked) return;
    clicked = true;
    StartSequence(StartGameSequence(level));
}

Sequence Menu::StartGameSequence(GameMode level) {
    // Stored before the load, because the scene name alone does not tell the modes of "03_Main"
    // apart.
    MainGame::StoreGameMode(level);
    if (buttonName)
        if (auto clip = buttonName(level); clip && playSound) playSound(clip);
    co_await WaitForSeconds(0.5f);
    SceneManager::LoadScene(level == GameMode::classic ? "02_Classic" : "03_Main");
}
