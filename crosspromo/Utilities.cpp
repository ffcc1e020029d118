/*
 * Maps languages to promotion codes and titles, picks store pages and default pictures, and holds
 * the shared random generator. A language text is matched against NAMES first and falls back to
 * the system language, which in turn falls back to English.
 */
#include "crosspromo/Utilities.h"

#include <cmath>

#include "platform/device/Application.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"

namespace Quillfen::CrossPromo {

namespace {
// Indexed by the value of LanguageCode, so the order must follow the enumeration;
// GetLanguageCodeFromString casts the index back.
constexpr const char* NAMES[] = {"EN", "ES", "FR", "IT", "PT", "DE", "RU", "ID"};
}

const char* Utilities::Name(LanguageCode code) {
    // A negative code turns into a huge index here and gets "EN" like any other value out of
    // range.
    auto i = static_cast<size_t>(code);
    return i < std::size(NAMES) ? NAMES[i] : "EN";
}

const std::map<LanguageCode, std::string>& Utilities::MoreGamesLocalization() {
    static const std::map<LanguageCode, std::string> table = {
        {LanguageCode::EN, "More Games"},       {LanguageCode::ES, "Más Juegos"},  {LanguageCode::FR, "Plus de Jeux"},
        {LanguageCode::IT, "Più Giochi"},       {LanguageCode::PT, "Mais Jogos"},  {LanguageCode::DE, "Mehr Spiele"},
        {LanguageCode::RU, "Больше Игр"},       {LanguageCode::ID, "Permainan Lainnya"},
    };
    return table;
}

// Unlike GetSystemLanguage, this reports an unlisted language as nullopt instead of choosing
// English.
std::optional<LanguageCode> Utilities::FromSystemLanguage(Engine::SystemLanguage language) {
    using Engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::English: return LanguageCode::EN;
        case SystemLanguage::Spanish: return LanguageCode::ES;
        case SystemLanguage::French: return LanguageCode::FR;
        case SystemLanguage::Italian: return LanguageCode::IT;
        case SystemLanguage::Portuguese: return LanguageCode::PT;
        case SystemLanguage::German: return LanguageCode::DE;
        case SystemLanguage::Russian: return LanguageCode::RU;
        case SystemLanguage::Indonesian: return LanguageCode::ID;
        default: return std::nullopt;
    }
}

Utilities::LanguageCode Utilities::GetSystemLanguage() {
    // By name, so that regional variants ("Portuguese (Brazil)") count as their language.
    const std::string name = Engine::ToString(Engine::Application::systemLanguage());
    const std::pair<const char*, LanguageCode> order[] = {
        {"Spanish", LanguageCode::ES}, {"French", LanguageCode::FR}, {"Italian", LanguageCode::IT},     {"Portuguese", LanguageCode::PT},
        {"German", LanguageCode::DE},  {"Russian", LanguageCode::RU}, {"Indonesian", LanguageCode::ID},
    };
    // English is not in the list because it is the result when nothing matches.
    for (const auto& [part, code] : order)
        if (name.find(part) != std::string::npos) return code;
    return LanguageCode::EN;
}

// The match is case-sensitive: "ES" gives Spanish, while "es" gets the system language.
Utilities::LanguageCode Utilities::GetLanguageCodeFromString(std::string_view text) {
    for (size_t i = 0; i < std::size(NAMES); ++i)
        if (text == NAMES[i]) return static_cast<LanguageCode>(i);
    return GetSystemLanguage();
}

std::string Utilities::GetStoreURL(QuillfenAccounts account) {
    switch (account) {
        case QuillfenAccounts::TORVANE_GAMES: return URL_TORVANE_ANDROID;
        case QuillfenAccounts::ZENTARO_GAMES: return URL_ZENTARO_ANDROID;
        // Covers BRISORA and values outside the enumeration.
        default: return URL_DEVELOPER_ANDROID;
    }
}

std::shared_ptr<Engine::Sprite> Utilities::GetDefaultIcon() {
    return Engine::Sprite::LoadOrPlaceholder(std::string(RESOURCE_FOLDER) + "/" + _DefaultIconName);
}

std::shared_ptr<Engine::Sprite> Utilities::GetDefaultFeatured() {
    return Engine::Sprite::LoadOrPlaceholder(std::string(RESOURCE_FOLDER) + "/" + _DefaultFeaturedName);
}

// The generator is built on the first call, so a seed changed later has no effect. Callers share
// one sequence: an extra draw anywhere shifts the results of all later ones. Access is not
// synchronized.
std::mt19937& Utilities::rand() {
    // Seeded from the run's seed, so a headless run with --seed repeats exactly.
    static std::mt19937 generator(static_cast<uint32_t>(Engine::Random::Seed() * 2654435761u + 97u));
    return generator;
}

// piValueInSeconds is the time that counts as half a turn and must not be zero: 0.5 s with a value
// of 2 gives a quarter of pi, about 0.785.
float Utilities::Sec2Rad(float seconds, float piValueInSeconds) { return seconds * static_cast<float>(M_PI) / piValueInSeconds; }

}  // namespace Quillfen::CrossPromo
