#pragma once
// The text-table splits done with std::regex and the two expressions, as the reader's
// reference: pieces between matches, the last piece kept even when empty.
#include <regex>
#include <string>
#include <vector>

#include "localization/CSVReader.h"

namespace Testing {

inline std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
    std::vector<std::string> pieces;
    size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        size_t at = static_cast<size_t>(it->position());
        pieces.push_back(text.substr(last, at - last));
        last = at + static_cast<size_t>(it->length());
    }
    pieces.push_back(text.substr(last));
    return pieces;
}

inline std::vector<std::vector<std::string>> RegexReadLines(const std::string& data) {
    static const std::regex lineRe(std::string(Quillfen::Texts::CSVReader::LINE_SPLIT_RE));
    static const std::regex cellRe(std::string(Quillfen::Texts::CSVReader::SPLIT_RE));
    std::vector<std::vector<std::string>> out;
    for (auto& line : RegexSplit(data, lineRe)) out.push_back(RegexSplit(line, cellRe));
    return out;
}

}  // namespace Testing
