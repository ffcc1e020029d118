#pragma once
// All texts of the interface: text code -> (language -> text), codes in the order they were
// read, each code's languages in the order of its table's header.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/device/SystemLanguage.h"
#include "platform/resources/Resources.h"

namespace Quillfen::Texts {

using Engine::SystemLanguage;

// The texts of one code, in header order.
using LanguageTexts = std::vector<std::pair<SystemLanguage, std::string>>;

// Text codes in insertion order with a lookup by code.
class TextTable {
public:
    bool Contains(std::string_view code) const { return _index.count(std::string(code)) != 0; }
    // Adds a code that is not present yet; false (nothing changed) otherwise.
    bool Add(std::string code, LanguageTexts texts);
    const LanguageTexts* Find(std::string_view code) const;
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<std::pair<std::string, LanguageTexts>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, LanguageTexts>> _entries;
    std::unordered_map<std::string, size_t> _index;
};

class TextsContainer {
public:
    TextsContainer() = default;
    explicit TextsContainer(const Engine::TextAsset& csvFile);

    // One table; nothing when it has fewer than two lines or a header cell that names no
    // language (logged as an error).
    static std::optional<TextTable> Read(const Engine::TextAsset& csvFile);
    // Adds the codes of a table that are not present yet; codes already held keep their texts.
    void Merge(const Engine::TextAsset& csvFile);

    // Languages of the first code, in header order.
    std::vector<SystemLanguage> GetLanguages() const;
    // The text; for a code or language the table lacks, the code itself and a warning.
    std::string GetText(SystemLanguage language, std::string_view textCode) const;
    bool TryGetText(SystemLanguage language, std::string_view textCode, std::string& text) const;
    int GetCodeCount() const { return static_cast<int>(_texts.Count()); }
    std::vector<std::string> GetCodes() const;

private:
    TextTable _texts;
};

}  // namespace Quillfen::Texts
