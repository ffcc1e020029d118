#pragma once
// One clip per key in the current language, loaded from "<root>/<Language>/<path>", with a
// fallback to a default language, reloaded whenever the language changes.
//
// The keys and paths come from the scene or, when the scene gives none, from the generated
// index "<root>/index.json": {"keys": [...], "paths": [...]} (paths relative to a language
// folder, with or without the file extension).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/device/SystemLanguage.h"

namespace Quillfen {

class LocalizedAudios : public Singleton<LocalizedAudios> {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    struct Setup {
        std::string localizedAudiosDirectoryName = "LocalizedAudios";
        Engine::SystemLanguage defaultLanguage = Engine::SystemLanguage::English;
        std::vector<std::string> keysList;
        std::vector<std::string> pathsList;
    };

    LocalizedAudios() = default;
    explicit LocalizedAudios(Setup setup);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The clip of `key` in the current language; null (with a warning) for an unknown key.
    Clip Get(const std::string& key) const;

    const std::vector<std::string>& keysList() const { return _keysList; }
    const std::vector<std::string>& pathsList() const { return _pathsList; }

private:
    void LoadIndex();
    void LoadAllClips();
    Clip LoadClip(const std::string& key) const;
    Clip LoadFrom(Engine::SystemLanguage language, const std::string& path) const;
    Engine::SystemLanguage CurrentLanguage() const;

    std::string _rootGameAssetsDirectoryName;
    std::string _localizedAudiosDirectoryName = "LocalizedAudios";
    std::string _allowedFileExtensions = "mp3, ogg";
    Engine::SystemLanguage _defaultLanguage = Engine::SystemLanguage::English;
    std::vector<std::string> _keysList;
    std::vector<std::string> _pathsList;
    std::unordered_map<std::string, Clip> _localizedAudiosDictionary;
    Engine::SubscriptionId _languageSubscription = 0;
};

}  // namespace Quillfen
