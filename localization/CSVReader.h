#pragma once
// Reader of the comma-separated text tables. A line ends at CR LF, LF CR, LF or CR (tried in
// that order); a cell ends at a comma followed by an even number of double quotes up to the
// end of its line, that is a comma outside a quoted cell. Cells are kept exactly as written.
// Both splits run in one pass over the text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quillfen::Texts {

class CSVReader {
public:
    // The expressions the two splits follow, kept for documentation and comparison.
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr std::string_view SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    static constexpr char TRIM_CHARS = '"';

    using Line = std::vector<std::string>;
    // A typed cell: a 32-bit integer, else a 32-bit float, else the text.
    using Value = std::variant<int32_t, float, std::string>;
    using Row = std::map<std::string, Value>;

    // Every line, each split into its cells. An empty last piece after a final line break
    // is a line of its own (with one empty cell).
    static std::vector<Line> ReadLines(std::string_view data);
    // Rows keyed by the header's cells, values unquoted and typed. Lines without a first cell
    // are skipped; a table of at most one line gives no rows.
    static std::vector<Row> Read(std::string_view data);

    // The pieces of `data` between line breaks.
    static std::vector<std::string_view> SplitLines(std::string_view data);
    // The cells of one line.
    static Line SplitCells(std::string_view line);
    // The typed value of one cell, after trimming its quotes.
    static Value ParseValue(std::string_view cell);
};

}  // namespace Quillfen::Texts
