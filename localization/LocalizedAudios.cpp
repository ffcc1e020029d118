/*
 * Keeps a map from key to loaded clip for the current language and rebuilds it on each language
 * change. Keys and paths are two parallel lists: a key's place in the first picks its path in the
 * second. Awake must fill the lists before Start loads the clips and subscribes to the language
 * event. Get then only reads the map and loads nothing itself.
 */
#include "localization/LocalizedAudios.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "localization/Localization.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Quillfen {

using Engine::SystemLanguage;

LocalizedAudios::LocalizedAudios(Setup setup)
    : _localizedAudiosDirectoryName(std::move(setup.localizedAudiosDirectoryName)),
      _defaultLanguage(setup.defaultLanguage),
      _keysList(std::move(setup.keysList)),
      _pathsList(std::move(setup.pathsList)) {}

void LocalizedAudios::Awake() {
    Singleton<LocalizedAudios>::Awake();
    _localizedAudiosDictionary.clear();
    // The index is read only when both lists are empty, so a setup that gives either one is kept
    // as it stands.
    if (_keysList.empty() && _pathsList.empty()) LoadIndex();
}

void LocalizedAudios::LoadIndex() {
    std::string index = _localizedAudiosDirectoryName + "/index";
    nlohmann::json json;
    if (!Engine::Resources::LoadJson(index, json)) {
        Engine::Log::Warning("[LocalizedAudios] No key list given and no index at '" + index + "'");
        return;
    }
    // A field that is absent or not an array yields an empty list, and items that are not strings
    // are skipped, so a malformed index does not throw here.
    auto strings = [&](const char* field) {
        std::vector<std::string> out;
        if (json.is_object() && json.contains(field) && json[field].is_array())
            for (auto& item : json[field])
                if (item.is_string()) out.push_back(item.get<std::string>());
        return out;
    };
    _keysList = strings("keys");
    _pathsList = strings("paths");
    // A mismatch is only logged. The lists stay in use, and LoadClip gives a key beyond the last
    // path an empty one.
    if (_keysList.size() != _pathsList.size())
        Engine::Log::Error("[LocalizedAudios] The index at '" + index + "' has " + std::to_string(_keysList.size()) +
                           " keys and " + std::to_string(_pathsList.size()) + " paths");
}

void LocalizedAudios::Start() {
    LoadAllClips();
    if (auto* localization = Localization::Instance.Get())
        _languageSubscription = localization->OnChangeLanguage.Subscribe(*this, [this] { LoadAllClips(); });
}

void LocalizedAudios::OnDestroy() {
    // The subscription goes with this object, so a new scene's copy is the only one reloading.
    if (auto* localization = Localization::Instance.Get()) localization->OnChangeLanguage.Unsubscribe(_languageSubscription);
    _languageSubscription = 0;
}

SystemLanguage LocalizedAudios::CurrentLanguage() const {
    // Asked again on each load, so a reload from the language event sees the new language. Without
    // a Localization the default language stands in.
    if (auto* localization = Localization::Instance.Get()) return localization->language();
    return _defaultLanguage;
}

void LocalizedAudios::LoadAllClips() {
    _localizedAudiosDictionary.clear();
    // A key whose clip could not be loaded still gets an entry holding null, so Get returns null
    // for it without the warning for unknown keys.
    for (const auto& key : _keysList) _localizedAudiosDictionary[key] = LoadClip(key);
}

LocalizedAudios::Clip LocalizedAudios::LoadFrom(SystemLanguage language, const std::string& path) const {
    // Paths may carry the file's extension; resources are found by name.
    std::string name = path;
    // At most one extension is removed, and the match is case-sensitive: "door.ogg" becomes
    // "door", while "door.OGG" stays. The size check keeps a name that is nothing but an extension
    // from becoming empty.
    for (std::string_view ext : {".ogg", ".wav", ".mp3"})
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            name.resize(name.size() - ext.size());
            break;
        }
    std::string resource = _localizedAudiosDirectoryName + "/" + Engine::ToString(language) + "/" + name;
    if (!Engine::Resources::ResolveFor<Engine::AudioClip>(resource)) return nullptr;
    return Engine::Resources::Load<Engine::AudioClip>(resource);
}

LocalizedAudios::Clip LocalizedAudios::LoadClip(const std::string& key) const {
    auto at = std::find(_keysList.begin(), _keysList.end(), key);
    // A key listed twice resolves to its first position. For a key that is not listed, the
    // position equals the size of the key list.
    size_t position = static_cast<size_t>(at - _keysList.begin());
    std::string path = position < _pathsList.size() ? _pathsList[position] : std::string();
    SystemLanguage language = CurrentLanguage();
    if (Clip clip = LoadFrom(language, path)) return clip;
    Engine::Log::Warning("AudioClip with key \"" + key + "\" and path \"" + path + "\" does not exist in " + Engine::ToString(language) +
                         ". Getting AudioClip in " + Engine::ToString(_defaultLanguage) + ".");
    // The fallback uses the same relative path under the default language's folder. If that fails
    // too, null is returned and LoadAllClips stores it.
    Clip fallback = LoadFrom(_defaultLanguage, path);
    if (!fallback) Engine::Log::Error("AudioClip with key \"" + key + "\" was deleted. Please use 'Load Audio Paths' Editor Button.");
    return fallback;
}

LocalizedAudios::Clip LocalizedAudios::Get(const std::string& key) const {
    auto it = _localizedAudiosDictionary.find(key);
    if (it != _localizedAudiosDictionary.end()) return it->second;
    Engine::Log::Warning("Localized Audio with key \"" + key + "\" not found.");
    return nullptr;
}

}  // namespace Quillfen
