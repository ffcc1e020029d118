#pragma once
// The engine's language enumeration. The numbers are stored, so they never change.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage : int {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
    Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
    Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
    Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Hindi = 42,
    Unknown = 43
};

constexpr int SYSTEM_LANGUAGE_COUNT = 44;

// "English" for English; the number as text for values outside the table.
std::string ToString(SystemLanguage language);
// Exact-case name or decimal number (within the table).
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);
// From a POSIX locale such as "es_ES.UTF-8" or "pt_BR"; Unknown when not recognised.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace Engine
