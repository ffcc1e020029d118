/*
 * Loads language records and picks the one to use for a language. LoadResource turns a JSON file
 * into a record; the manager's Awake indexes the records it was given by language code, and Get
 * searches that index, falling back to English and then to whatever is there. Records set after
 * Awake are not found until Awake runs again, because Get reads the index and not the list.
 */
#include "game/main/LanguageContent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace MainGame {

std::shared_ptr<SO_LanguageContent> SO_LanguageContent::LoadResource(const std::string& path, const std::string& file) {
    nlohmann::json j;
    if (!ContentFields::ReadRecord(path, file, j)) return nullptr;
    // The contains test comes first because operator[] on a non-const object would insert a null
    // entry for a missing key.
    auto code = j.contains("languageCode") && j["languageCode"].is_string()
                    ? Engine::ParseSystemLanguage(j["languageCode"].get<std::string>())
                    : std::nullopt;
    // The code is the one required field, as the manager files records under it. The pictures and
    // clips below may be absent and then stay null or empty.
    if (!code) {
        Engine::Log::Warning("[Content] the language record '" + path + "' names no known languageCode");
        return nullptr;
    }
    const std::string folder = ContentFields::FolderOf(path);
    auto r = std::make_shared<SO_LanguageContent>();
    r->languageCode = *code;
    using namespace ContentFields;
    r->forParents = Sprite(j, "forParents", folder);
    r->frutasTitle = Sprite(j, "frutasTitle", folder);
    r->transportesTitle = Sprite(j, "transportesTitle", folder);
    r->instrumentosTitle = Sprite(j, "instrumentosTitle", folder);
    r->profesionesTitle = Sprite(j, "profesionesTitle", folder);
    r->juguetesTitle = Sprite(j, "juguetesTitle", folder);
    r->classicTitle = Sprite(j, "classicTitle", folder);
    r->colorsButton = Clip(j, "colorsButton", folder);
    r->colorsIntro = Clip(j, "colorsIntro", folder);
    r->colorsAudios = Clips(j, "colorsAudios", folder);
    r->frutasIntro = Clip(j, "frutasIntro", folder);
    r->frutasButton = Clip(j, "frutasButton", folder);
    r->frutasAudios = Clips(j, "frutasAudios", folder);
    r->okAudios = Clips(j, "okAudios", folder);
    r->transportesIntro = Clip(j, "transportesIntro", folder);
    r->transportesButton = Clip(j, "transportesButton", folder);
    r->transportesAudios = Clips(j, "transportesAudios", folder);
    r->instrumentosIntro = Clip(j, "instrumentosIntro", folder);
    r->instrumentosButton = Clip(j, "instrumentosButton", folder);
    r->instrumentosAudios = Clips(j, "instrumentosAudios", folder);
    r->juguetesIntro = Clip(j, "juguetesIntro", folder);
    r->juguetesButton = Clip(j, "juguetesButton", folder);
    r->juguetesAudios = Clips(j, "juguetesAudios", folder);
    r->profesionesIntro = Clip(j, "profesionesIntro", folder);
    r->profesionesButton = Clip(j, "profesionesButton", folder);
    r->profesionesAudios = Clips(j, "profesionesAudios", folder);
    r->colorsTitle = Sprite(j, "colorsTitle", folder);
    r->shapesTitle = Sprite(j, "shapesTitle", folder);
    r->lettersTitle = Sprite(j, "lettersTitle", folder);
    r->numbersTitle = Sprite(j, "numbersTitle", folder);
    r->animalsTitle = Sprite(j, "animalsTitle", folder);
    return r;
}

ClipRef SO_LanguageContent::GetRandomOkAudio() const {
    // Keeps an empty list from being indexed. With three clips the index must be 0, 1 or 2, so the
    // count is passed as an exclusive bound.
    if (okAudios.empty()) return nullptr;
    return okAudios[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(okAudios.size())))];
}

}  // namespace MainGame

void LanguageContentManager::Awake() {
    Singleton<LanguageContentManager>::Awake();
    languageContentDic.clear();
    // Null records are skipped, and emplace leaves an existing key alone, so the first record of a
    // language wins.
    for (auto& record : languageContents)
        if (record && !languageContentDic.emplace(record->languageCode, record).second)
            Engine::Log::Warning("[LanguageContentManager] a second record for " + Engine::ToString(record->languageCode) + " is ignored");
}

// The manager keeps ownership of the record: callers must not delete the pointer or use it after
// the manager is gone.
const MainGame::SO_LanguageContent* LanguageContentManager::Get(Engine::SystemLanguage language) {
    if (auto it = languageContentDic.find(language); it != languageContentDic.end()) return it->second.get();
    if (std::find(_warned.begin(), _warned.end(), language) == _warned.end()) {
        _warned.push_back(language);
        Engine::Log::Warning("[LanguageContentManager.Get] no language content for " + Engine::ToString(language) + "; using English");
    }
    if (auto it = languageContentDic.find(Engine::SystemLanguage::English); it != languageContentDic.end()) return it->second.get();
    // The map is ordered by enum value, so this is the record with the lowest language value, not
    // the first one in the list.
    return languageContentDic.empty() ? nullptr : languageContentDic.begin()->second.get();
}
