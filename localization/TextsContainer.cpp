/*
 * Turns CSV tables into a store of texts by code and language. Read checks the header first, then
 * builds a separate table row by row, so a rejected file leaves the container untouched. Merge
 * copies the new codes into the store, where the first table to bring a code wins. Lookups go from
 * the code through a hash index to its entry, then search that entry's languages in order.
 */
#include "localization/TextsContainer.h"

#include <algorithm>

#include "localization/CSVReader.h"
#include "platform/core/Log.h"

namespace Quillfen::Texts {

bool TextTable::Add(std::string code, LanguageTexts texts) {
    if (Contains(code)) return false;
    // The index holds a position, not a pointer, because the vector may move its entries as it
    // grows. The size is taken before the append, so it is the new entry's position.
    _index.emplace(code, _entries.size());
    _entries.emplace_back(std::move(code), std::move(texts));
    return true;
}

const LanguageTexts* TextTable::Find(std::string_view code) const {
    auto it = _index.find(std::string(code));
    // The pointer leads into the vector and may dangle after the next Add.
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

TextsContainer::TextsContainer(const Engine::TextAsset& csvFile) {
    if (auto table = Read(csvFile)) _texts = std::move(*table);
}

std::optional<TextTable> TextsContainer::Read(const Engine::TextAsset& csvFile) {
    auto lines = CSVReader::ReadLines(csvFile.text);
    // A usable table needs the header and at least one row of texts.
    if (lines.size() < 2) return std::nullopt;

    // Header cell k names the language of column k; a language named twice keeps its first
    // column, so a later copy cannot silently replace texts already checked.
    const auto& header = lines[0];
    // Column 0 holds the codes, so its slot stays empty, as does that of a repeated language; the
    // row loop skips empty slots.
    std::vector<std::optional<SystemLanguage>> columns(header.size());
    for (size_t k = 1; k < header.size(); ++k) {
        auto language = Engine::ParseSystemLanguage(header[k]);
        if (!language) {
            Engine::Log::Error("[TextContainer] ERROR at '" + csvFile.name + "': " + header[k] + " is not a valid SystemLanguage value");
            return std::nullopt;
        }
        if (std::find(columns.begin(), columns.end(), language) != columns.end()) {
            Engine::Log::Error("[TextContainer] ERROR at '" + csvFile.name + "': " + header[k] + " is named twice, ignoring that column");
            continue;
        }
        columns[k] = language;
    }

    TextTable table;
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto& cells = lines[i];
        const std::string& code = cells[0];
        if (table.Contains(code)) {
            Engine::Log::Error("[TextContainer] ERROR: Duplicated textCode found '" + code + "', ignoring CSV line");
            continue;
        }
        LanguageTexts texts;
        // A short row simply lacks the last languages, and cells beyond the header are dropped:
        // with four header cells and a row of three, only columns 1 and 2 are stored.
        size_t count = std::min(cells.size(), header.size());
        for (size_t k = 1; k < count; ++k)
            if (columns[k]) texts.emplace_back(*columns[k], cells[k]);
        table.Add(code, std::move(texts));
    }
    return table;
}

void TextsContainer::Merge(const Engine::TextAsset& csvFile) {
    auto table = Read(csvFile);
    if (!table) return;
    for (auto& [code, texts] : table->Entries()) _texts.Add(code, texts);
}

std::vector<SystemLanguage> TextsContainer::GetLanguages() const {
    std::vector<SystemLanguage> out;
    if (_texts.Empty()) return out;
    for (auto& [language, text] : _texts.Entries().front().second) out.push_back(language);
    return out;
}

bool TextsContainer::TryGetText(SystemLanguage language, std::string_view textCode, std::string& text) const {
    // Cleared first, so a failed lookup does not leave the caller's earlier text behind.
    text.clear();
    const LanguageTexts* texts = _texts.Find(textCode);
    if (!texts) return false;
    for (auto& [l, t] : *texts) {
        if (l == language) {
            // An empty cell counts as found, so GetText returns an empty text for it and not the
            // code.
            text = t;
            return true;
        }
    }
    return false;
}

std::string TextsContainer::GetText(SystemLanguage language, std::string_view textCode) const {
    std::string text;
    if (TryGetText(language, textCode, text)) return text;
    // A missing text shows its code, so the gap is visible on screen and in the log.
    Engine::Log::Warning("[TextContainer] No text for code '" + std::string(textCode) + "' in " + Engine::ToString(language));
    return std::string(textCode);
}

std::vector<std::string> TextsContainer::GetCodes() const {
    std::vector<std::string> out;
    out.reserve(_texts.Count());
    for (auto& entry : _texts.Entries()) out.push_back(entry.first);
    return out;
}

}  // namespace Quillfen::Texts
