/*
 * Settles the current language at start-up, merges the text tables and announces later changes.
 * Awake checks the stored or device language against the list from the setup, then reads the
 * tables, and may finally replace that list with the languages the tables name. Stepping to the
 * next or previous language ends in SetLanguage, so storing the choice and telling the listeners
 * happen in one place.
 */
#include "localization/Localization.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"

namespace Quillfen {

Localization::Localization(Setup setup)
    : _reloadLanguageListOnStart(setup.reloadLanguageListOnStart),
      _languages(std::move(setup.languages)),
      textsResources(std::move(setup.textsResources)) {}

void Localization::Awake() {
    Singleton<Localization>::Awake();

    // The stored choice, else the device language; either must be in the scene's list.
    int stored = Engine::PlayerPrefs::GetInt(PP_Language, static_cast<int>(GetSystemLanguage()));
    _language = static_cast<SystemLanguage>(stored);
    if (!IsSelectable(_language)) {
        if (_languages.empty()) {
            Engine::Log::Error("[Localization] The language list is empty; using " + Engine::ToString(GetSystemLanguage()));
            _language = GetSystemLanguage();
        } else {
            _language = _languages.front();
        }
    }

    _texts = Texts::TextsContainer();
    for (const auto& resource : textsResources) {
        auto text = Engine::Resources::LoadText(resource);
        if (!text) {
            Engine::Log::Warning("[Localization] Text table '" + resource + "' not found");
            continue;
        }
        Engine::TextAsset asset;
        // The part after the last slash becomes the name that the table reader puts in its error
        // messages: "ui/Texts" gives "Texts", and a path without a slash is used whole.
        asset.name = resource.substr(resource.rfind('/') == std::string::npos ? 0 : resource.rfind('/') + 1);
        asset.text = std::move(*text);
        _texts.Merge(asset);
    }

    if (_reloadLanguageListOnStart) _languages = _texts.GetLanguages();
}

void Localization::SetLanguage(SystemLanguage languageCode) {
    // The field changes before the event because the listeners ask for the current language while
    // they run.
    _language = languageCode;
    OnChangeLanguage.Invoke();
    Engine::PlayerPrefs::SetInt(PP_Language, static_cast<int>(_language));
    Engine::PlayerPrefs::Save();
}

void Localization::StepLanguage(int offset, const char* operation) {
    int n = static_cast<int>(_languages.size());
    if (n == 0) {
        // Nothing to step to; wrapping around an empty list has no answer.
        Engine::Log::Warning(std::string("[Localization.") + operation + "] The language list is empty");
        return;
    }
    // Going back from index 0 of three languages gives -1, which the loop lifts to 2, the last
    // one. Going forward from index 2 gives 3, and 3 % 3 is 0.
    int i = GetLanguageIdx(_language) + offset;
    while (i < 0) i += n;
    SetLanguage(_languages[static_cast<size_t>(i % n)]);
}

int Localization::GetLanguageIdx(SystemLanguage lang) const {
    auto it = std::find(_languages.begin(), _languages.end(), lang);
    return it == _languages.end() ? -1 : static_cast<int>(it - _languages.begin());
}

SystemLanguage Localization::GetSystemLanguage() const {
    SystemLanguage device = Engine::Application::systemLanguage();
    return IsSelectable(device) ? device : SystemLanguage::English;
}

}  // namespace Quillfen
