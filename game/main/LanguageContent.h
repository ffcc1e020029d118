#pragma once
// Per-language content of the game (menu titles, intros, spoken names, praise), one JSON
// record per language whose fields name pictures and clips by resource path; and the manager
// that hands out the record of a language.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "game/main/BalloonContent.h"
#include "platform/device/SystemLanguage.h"

namespace MainGame {

struct SO_LanguageContent {
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".json"};
    static std::shared_ptr<SO_LanguageContent> LoadResource(const std::string& path, const std::string& file);

    Engine::SystemLanguage languageCode = Engine::SystemLanguage::English;
    SpriteRef forParents;
    SpriteRef frutasTitle, transportesTitle, instrumentosTitle, profesionesTitle, juguetesTitle, classicTitle;
    ClipRef colorsButton;
    ClipRef colorsIntro;
    std::vector<ClipRef> colorsAudios;
    ClipRef frutasIntro, frutasButton;
    std::vector<ClipRef> frutasAudios;
    std::vector<ClipRef> okAudios;
    ClipRef transportesIntro, transportesButton;
    std::vector<ClipRef> transportesAudios;
    ClipRef instrumentosIntro, instrumentosButton;
    std::vector<ClipRef> instrumentosAudios;
    ClipRef juguetesIntro, juguetesButton;
    std::vector<ClipRef> juguetesAudios;
    ClipRef profesionesIntro, profesionesButton;
    std::vector<ClipRef> profesionesAudios;
    // The menu's titles of the modes the fields above have no title for.
    SpriteRef colorsTitle, shapesTitle, lettersTitle, numbersTitle, animalsTitle;

    // A uniformly random praise clip; null when there is none.
    ClipRef GetRandomOkAudio() const;
};

}  // namespace MainGame

// Holds the language records set in the scene; shared by the menu and the main game.
class LanguageContentManager : public Quillfen::Singleton<LanguageContentManager> {
public:
    static constexpr const char* CONTENT_FOLDER = "LanguageContent";
    using Record = std::shared_ptr<MainGame::SO_LanguageContent>;

    LanguageContentManager() = default;
    explicit LanguageContentManager(std::vector<Record> contents) : languageContents(std::move(contents)) {}
    void SetLanguageContents(std::vector<Record> contents) { languageContents = std::move(contents); }
    void Awake() override;

    // The record of `language`. A language without one is a content error: it gets the English
    // record (one warning per language), or the first record when English is missing too.
    const MainGame::SO_LanguageContent* Get(Engine::SystemLanguage language);
    size_t Count() const { return languageContentDic.size(); }

private:
    std::vector<Record> languageContents;
    std::map<Engine::SystemLanguage, Record> languageContentDic;
    std::vector<Engine::SystemLanguage> _warned;
};
