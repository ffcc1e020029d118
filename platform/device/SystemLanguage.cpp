/*
 * Converts SystemLanguage values to and from text. ToString and ParseSystemLanguage share one
 * table indexed by the enumerator's number, so they agree with the enumeration only while both
 * keep the same order. Locale names go through a separate table of language codes.
 */
#include "platform/device/SystemLanguage.h"

#include <array>
#include <charconv>

namespace Engine {

namespace {
// The position is the value: a new language needs its name at the same index as its enumerator.
// Too few names would still compile and leave empty ones at the end.
constexpr std::array<std::string_view, SYSTEM_LANGUAGE_COUNT> NAMES = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown"};

struct LocaleCode {
    std::string_view code;
    SystemLanguage language;
};
// Several codes may lead to one language, as "nb" and "no" do for Norwegian. "zh" gives plain
// Chinese whatever region follows it.
constexpr LocaleCode LOCALES[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch}, {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German}, {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi}};
}  // namespace

std::string ToString(SystemLanguage language) {
    int v = static_cast<int>(language);
    // A value outside the table is written as its number rather than used as an index.
    if (v < 0 || v >= SYSTEM_LANGUAGE_COUNT) return std::to_string(v);
    return std::string(NAMES[static_cast<size_t>(v)]);
}

// Tries the exact, case-sensitive names first and then a number in the enumeration's range.
// "Arabic" and "1" both give Arabic; "arabic" gives nullopt.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == text) return static_cast<SystemLanguage>(i);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1x" is refused although from_chars reads a 1 from it.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0 && value < SYSTEM_LANGUAGE_COUNT)
        return static_cast<SystemLanguage>(value);
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Cuts at the first separator: "pt_BR.UTF-8" and "pt-BR" both become "pt". Without a separator
    // find_first_of returns npos and substr keeps the whole text, so "pt" works too, while "C" or
    // an empty text ends as Unknown.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    for (auto& l : LOCALES)
        if (l.code == code) return l.language;
    return SystemLanguage::Unknown;
}

}  // namespace Engine
