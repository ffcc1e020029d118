#pragma once
// The interface texts and the current language: read once at start-up, chosen from the stored
// "Language" or the device language, changed by the player, announced to every listener.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "localization/TextsContainer.h"
#include "platform/core/Event.h"
#include "platform/device/SystemLanguage.h"

namespace Quillfen {

using Engine::SystemLanguage;

class Localization : public Singleton<Localization> {
public:
    static constexpr const char* PP_Language = "Language";

    // What the scene sets on the component.
    struct Setup {
        std::vector<SystemLanguage> languages;  // selectable languages, in stepping order
        std::vector<std::string> textsResources{"Texts"};  // text tables, in priority order
        bool reloadLanguageListOnStart = true;  // replace `languages` by those of the tables
    };

    Localization() = default;
    explicit Localization(Setup setup);

    void Awake() override;

    SystemLanguage language() const { return _language; }
    const std::vector<SystemLanguage>& languages() const { return _languages; }
    const Texts::TextsContainer& texts() const { return _texts; }

    // Raised after every change of language, even to the same one.
    Engine::Event<> OnChangeLanguage;

    void SetLanguage(SystemLanguage languageCode);
    void NextLanguage() { StepLanguage(+1, "NextLanguage"); }
    void PrevLanguage() { StepLanguage(-1, "PrevLanguage"); }
    int GetLanguageIdx(SystemLanguage lang) const;

    std::string GetText(std::string_view textCode) const { return _texts.GetText(_language, textCode); }
    std::string GetText(SystemLanguage lang, std::string_view textCode) const { return _texts.GetText(lang, textCode); }
    // The device language when it is selectable, else English.
    SystemLanguage GetSystemLanguage() const;

private:
    void StepLanguage(int offset, const char* operation);
    bool IsSelectable(SystemLanguage lang) const { return GetLanguageIdx(lang) >= 0; }

    SystemLanguage _language = SystemLanguage::English;
    Texts::TextsContainer _texts;
    bool _reloadLanguageListOnStart = true;
    std::vector<SystemLanguage> _languages;
    std::vector<std::string> textsResources{"Texts"};
};

}  // namespace Quillfen
