#include "localization/CSVReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Quillfen::Texts {

std::vector<std::string_view> CSVReader::SplitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
    size_t start = 0;
    size_t i = 0;
    while (i < data.size()) {
        char c = data[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(data.substr(start, i - start));
        // A CR LF or LF CR pair is one break; any other CR or LF is a break of its own.
        char other = c == '\r' ? '\n' : '\r';
        i += (i + 1 < data.size() && data[i + 1] == other) ? 2 : 1;
        start = i;
    }
    lines.push_back(data.substr(start));
    return lines;
}

CSVReader::Line CSVReader::SplitCells(std::string_view line) {
    // A comma splits when the number of quotes after it is even: count them all once, then
    // count down while walking the line.
    size_t quotesAfter = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
    Line cells;
    cells.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1);
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

std::vector<CSVReader::Line> CSVReader::ReadLines(std::string_view data) {
    auto lines = SplitLines(data);
    std::vector<Line> out;
    out.reserve(lines.size());
    for (auto line : lines) out.push_back(SplitCells(line));
    return out;
}

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimQuotes(std::string_view s) {
    while (!s.empty() && s.front() == CSVReader::TRIM_CHARS) s.remove_prefix(1);
    while (!s.empty() && s.back() == CSVReader::TRIM_CHARS) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes a leading sign; true when it was a minus.
bool TakeSign(std::string_view& s) {
    if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
    bool negative = s.front() == '-';
    s.remove_prefix(1);
    return negative;
}

// Integer syntax: optional white space, an optional sign, digits, optional white space.
bool ParseInt32(std::string_view s, int32_t& out) {
    s = TrimWhite(s);
    bool negative = TakeSign(s);
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return false;
    int64_t value = 0;
    for (char c : s) {
        value = value * 10 + (c - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// Float syntax: optional white space and sign, digits with an optional decimal point (at least
// one digit), an optional exponent, optional white space. No thousands separators, no words.
bool ParseFloat(std::string_view s, float& out) {
    s = TrimWhite(s);
    bool negative = TakeSign(s);
    size_t i = 0, digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expStart = j;
        while (j < s.size() && IsDigit(s[j])) ++j;
        if (j == expStart) return false;
        i = j;
    }
    if (i != s.size()) return false;
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Past the float range: too large becomes infinity, too small becomes zero.
        double wide = 0;
        auto [wideEnd, wideEc] = std::from_chars(s.data(), s.data() + s.size(), wide);
        (void)wideEnd;
        bool huge = wideEc == std::errc() ? std::fabs(wide) > 1 : s.find("e-") == std::string_view::npos && s.find("E-") == std::string_view::npos;
        value = huge ? std::numeric_limits<float>::infinity() : 0.f;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

CSVReader::Value CSVReader::ParseValue(std::string_view cell) {
    std::string_view value = TrimQuotes(cell);
    int32_t n = 0;
    if (ParseInt32(value, n)) return n;
    float f = 0;
    if (ParseFloat(value, f)) return f;
    return std::string(value);
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
    std::vector<Row> rows;
    auto lines = SplitLines(data);
    if (lines.size() <= 1) return rows;
    Line header = SplitCells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        Line cells = SplitCells(lines[i]);
        if (cells.empty() || cells[0].empty()) continue;
        Row row;
        size_t columns = std::min(header.size(), cells.size());
        for (size_t j = 0; j < columns; ++j) row[header[j]] = ParseValue(cells[j]);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Quillfen::Texts
