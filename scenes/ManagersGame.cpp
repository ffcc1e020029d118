// The game developer's part of the managers template: the ads surface with its collapsible-
// banner rules, the per-language game
// content, and the audio and text managers the game scenes rely on.
#include <memory>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/adapters/AdNetworkAdapters.h"
#include "ads/collapsible/CollapsibleBannerManager.h"
#include "audio/AudioLibrary.h"
#include "audio/AudioManager.h"
#include "game/main/LanguageContent.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "scenes/ManagerSettings.h"

using namespace Engine;

namespace {

constexpr const char* SOUNDS_FOLDER = "audio";

void AddAds(GameObject& managers) {
    Quillfen::AdsManagerSettings settings;
    for (Quillfen::AdFormat f : {Quillfen::AdFormat::BANNER, Quillfen::AdFormat::INTERSTITIAL, Quillfen::AdFormat::REWARDED,
                                 Quillfen::AdFormat::REWARDED_INTERSTITIAL, Quillfen::AdFormat::APP_OPEN_AD})
        settings.m_adsToUse[static_cast<size_t>(Quillfen::FormatIndex(f))] = true;
    settings.m_tagForChildDirectedTreatment = true;  // a game for small children
    settings.m_adNetworksChoosen = Quillfen::AdNetworksChoosen::ADMOB_LEVELPLAY;
    settings.m_detectANR = true;
    ApplyManagerSettings("AdsManager", settings);  // a settings file may choose otherwise
    Quillfen::AddAdNetworkAdapters(managers);  // before the manager, which looks for them
    managers.AddComponent<Quillfen::AdsManager>(settings);
    // The decisions are logged: they are the only trace of a collapsible banner without a window.
    Quillfen::CollapsibleBannerManager::Settings collapsible{._printLog = true};
    ApplyManagerSettings("CollapsibleBannerManager", collapsible);
    managers.AddComponent<Quillfen::CollapsibleBannerManager>(collapsible);
}

// Every sound of the sounds folder under its own name ("explotion", "inflate", ...), played
// through two music sources, one effect source and a ring of pitched effect sources.
void AddAudio(GameObject& managers) {
    std::vector<Quillfen::AudioAsset> assets;
    for (const std::string& path : Resources::ListFor<AudioClip>(SOUNDS_FOLDER))
        if (auto clip = Resources::Load<AudioClip>(path)) assets.emplace_back(path.substr(path.rfind('/') + 1), clip);
    GameObject& sources = World::Get().CreateObject("AudioSources", &managers.transform());
    auto source = [&sources](const char* name) { return Ref<AudioSource>(&World::Get().CreateObject(name, &sources.transform()).AddComponent<AudioSource>()); };
    Quillfen::AudioManager::Setup setup;
    setup.audioLibrary = &sources.AddComponent<Quillfen::AudioLibrary>(std::move(assets));
    setup.musicJukes = {source("Music1"), source("Music2")};
    setup.sfxJuke = source("Sfx");
    for (const char* name : {"SfxPitched1", "SfxPitched2", "SfxPitched3", "SfxPitched4", "SfxPitched5", "SfxPitched6"})
        setup.sfxPitchedJukes.push_back(source(name));
    setup.sfxJukeFade = source("SfxFade");
    managers.AddComponent<Quillfen::AudioManager>(std::move(setup));
}

void AddTexts(GameObject& managers) {
    Quillfen::Localization::Setup setup;
    // The languages of the text table, in its column order (the selector's stepping order).
    setup.languages = {SystemLanguage::English,   SystemLanguage::Spanish,    SystemLanguage::French,    SystemLanguage::German,
                       SystemLanguage::Italian,   SystemLanguage::Portuguese, SystemLanguage::Dutch,     SystemLanguage::Russian,
                       SystemLanguage::Polish,    SystemLanguage::Turkish,    SystemLanguage::Swedish,   SystemLanguage::Czech,
                       SystemLanguage::Ukrainian, SystemLanguage::Romanian,   SystemLanguage::Hungarian, SystemLanguage::Greek,
                       SystemLanguage::Arabic,    SystemLanguage::Hindi,      SystemLanguage::Indonesian, SystemLanguage::Vietnamese};
    managers.AddComponent<Quillfen::Localization>(std::move(setup));
}

}  // namespace

void AddGameManagers(GameObject& managers) {
    if (!managers.GetComponent<Quillfen::AudioManager>()) AddAudio(managers);
    if (!managers.GetComponent<Quillfen::Localization>()) AddTexts(managers);
    managers.AddComponent<LanguageContentManager>(Resources::LoadAll<MainGame::SO_LanguageContent>(LanguageContentManager::CONTENT_FOLDER));
    AddAds(managers);
}
