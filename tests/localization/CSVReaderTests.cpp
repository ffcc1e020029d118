/*
 * Checks the CSV reader at three levels: splitting text into raw cells, turning a cell into a
 * typed value, and building rows keyed by the header. The split is compared with a hand-written
 * table and with a slower reference built on the reader's own regular expressions, first on the
 * table's cases and then on random text. Values and rows are checked against fixed expectations,
 * because the reference covers splitting alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "localization/CSVReader.h"
#include "tests/localization/CsvReferenceSplit.h"

using Quillfen::Texts::CSVReader;
using Lines = std::vector<std::vector<std::string>>;

namespace {

// The expected cells are raw: surrounding and doubled quotes are still in them, since splitting
// only decides where cells begin and end.
struct SplitCase {
    const char* what;
    std::string data;
    Lines expected;
};

// A comma separates cells when an even number of quotes follows it on its line. In a,"b,c the
// first comma has one quote after it and stays in the cell, while the second has none and splits,
// giving a,"b and c. For breaks, CR LF or LF CR counts as one and is matched from the left, so CR
// CR LF is a lone CR and then a pair, with an empty line between.
const SplitCase SPLIT_CASES[] = {
    {"empty text", "", {{""}}},
    {"one cell", "abc", {{"abc"}}},
    {"plain cells", "a,b,c", {{"a", "b", "c"}}},
    {"empty cells", ",,", {{"", "", ""}}},
    {"header with empty first cell", ",English,Spanish", {{"", "English", "Spanish"}}},
    {"quoted comma stays inside", "a,\"b,c\",d", {{"a", "\"b,c\"", "d"}}},
    {"two quoted cells", "\"x,y\",\"z,w\"", {{"\"x,y\"", "\"z,w\""}}},
    {"doubled quotes inside a quoted cell", "a,\"say \"\"hi\"\", ok\",b", {{"a", "\"say \"\"hi\"\", ok\"", "b"}}},
    {"quote in the middle of a cell", "a\"b,c\"d,e", {{"a\"b,c\"d", "e"}}},
    {"an odd quote keeps the commas before it", "a,\"b,c", {{"a,\"b", "c"}}},
    {"unbalanced quote late", "a,b,\"c", {{"a,b,\"c"}}},
    {"spaces kept", " a , b ", {{" a ", " b "}}},
    {"LF", "a\nb", {{"a"}, {"b"}}},
    {"CR LF is one break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
    {"LF CR is one break", "a\n\rb", {{"a"}, {"b"}}},
    {"lone CR", "a\rb", {{"a"}, {"b"}}},
    {"CR LF CR", "a\r\n\rb", {{"a"}, {""}, {"b"}}},
    {"LF CR LF", "a\n\r\nb", {{"a"}, {""}, {"b"}}},
    {"LF LF", "a\n\nb", {{"a"}, {""}, {"b"}}},
    {"CR CR LF", "a\r\r\nb", {{"a"}, {""}, {"b"}}},
    {"trailing line break gives an empty last line", "a,b\n", {{"a", "b"}, {""}}},
    {"trailing CR LF", "a\r\n", {{"a"}, {""}}},
    {"two trailing breaks", "a\n\n", {{"a"}, {""}, {""}}},
    {"only a break", "\n", {{""}, {""}}},
    {"quotes pair within a line only", "a,\"b\nc,d\"", {{"a,\"b"}, {"c,d\""}}},
    {"backslash-n stays two characters", "k,Line one\\nLine two", {{"k", "Line one\\nLine two"}}},
};

class CsvSplit : public testing::TestWithParam<SplitCase> {};

// Both the reader and the reference are held to the written expectation, so a failure shows which
// of the two departs from it.
TEST_P(CsvSplit, GivesTheExpectedCellsAndAgreesWithTheExpressions) {
    const auto& c = GetParam();
    EXPECT_EQ(CSVReader::ReadLines(c.data), c.expected) << c.what;
    EXPECT_EQ(Testing::RegexReadLines(c.data), c.expected) << c.what << " (reference)";
}

INSTANTIATE_TEST_SUITE_P(Table, CsvSplit, testing::ValuesIn(SPLIT_CASES));

TEST(CsvSplit, AgreesWithTheExpressionsOnRandomText) {
    // Short texts over the characters that matter, so every mix of quotes, commas and breaks
    // shows up many times.
    const char alphabet[] = {'a', 'b', ',', ',', '"', '"', '\r', '\n', ' '};
    // The fixed seed makes a failing text come up again on the next run with the same standard
    // library.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> length(0, 24);
    // Both bounds are inclusive, hence the minus one. Commas and quotes are listed twice in the
    // alphabet, so each is drawn with a chance of 2 in 9.
    std::uniform_int_distribution<size_t> pick(0, sizeof(alphabet) - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string data;
        for (int n = length(rng); n > 0; --n) data += alphabet[pick(rng)];
        // PrintToString escapes CR and LF, which would otherwise be invisible in the failure
        // message.
        ASSERT_EQ(CSVReader::ReadLines(data), Testing::RegexReadLines(data)) << "text: " << testing::PrintToString(data);
    }
}

TEST(CsvSplit, LongLinesStayCheap) {
    // A line far past what a backtracking split could handle: 200,000 cells, quotes included.
    std::string line;
    // Each pass adds two cells and ends in a comma. After 100,000 passes that is 200,000 cells
    // plus the empty one behind the last comma, and the break appended below adds an empty second
    // line.
    for (int i = 0; i < 100000; ++i) line += "\"a,b\",c,";
    auto lines = CSVReader::ReadLines(line + "\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 200001u);
    EXPECT_EQ(lines[0][0], "\"a,b\"");
    EXPECT_EQ(lines[0][1], "c");
    EXPECT_EQ(lines[0].back(), "");
}

struct ValueCase {
    const char* cell;
    CSVReader::Value expected;
};

// A cell is tried as a 32-bit integer, then as a float, and otherwise stays text. 2147483648 is
// one past the integer range and so becomes a float. Surrounding quotes are stripped, even three
// deep, while spaces are ignored around a number but kept in a text. The words inf and nan and
// hexadecimal forms stay text, although the C library's float parsing would accept them.
const ValueCase VALUE_CASES[] = {
    {"42", int32_t{42}},
    {"-7", int32_t{-7}},
    {"+7", int32_t{7}},
    {" 12 ", int32_t{12}},
    {"\"5\"", int32_t{5}},
    {"\"\"\"5\"\"\"", int32_t{5}},
    {"2147483647", int32_t{2147483647}},
    {"-2147483648", int32_t{-2147483647 - 1}},
    {"2147483648", 2147483648.f},
    {"1.5", 1.5f},
    {"-0.25", -0.25f},
    {".5", 0.5f},
    {"5.", 5.f},
    {"1e3", 1000.f},
    {"2.5E-1", 0.25f},
    {"1e39", std::numeric_limits<float>::infinity()},
    {"1,5", std::string("1,5")},
    {"1.5.2", std::string("1.5.2")},
    {"1e", std::string("1e")},
    {"inf", std::string("inf")},
    {"nan", std::string("nan")},
    {"0x10", std::string("0x10")},
    {"", std::string("")},
    {"\"quoted text\"", std::string("quoted text")},
    {" spaced ", std::string(" spaced ")},
};

TEST(CsvRead, CellsBecomeIntegersFloatsOrTrimmedTexts) {
    for (const auto& c : VALUE_CASES) EXPECT_EQ(CSVReader::ParseValue(c.cell), c.expected) << "cell: " << c.cell;
}

TEST(CsvRead, RowsAreKeyedByHeaderAndSkipLinesWithoutFirstCell) {
    // Five lines follow the header. The one with an empty first cell and the blank one are
    // skipped, which leaves the three rows with ids 1, 2 and 3.
    const std::string data =
        "id,name,score,name\r\n"
        "1,\"Ann, B\",2.5,second\n"
        ",ignored,0\n"
        "\n"
        "2,Bo\n"
        "3,Cy,7,Dee,extra";
    auto rows = CSVReader::Read(data);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("id"), CSVReader::Value(int32_t{1}));
    // A later column under the same header name replaces the earlier one.
    EXPECT_EQ(rows[0].at("name"), CSVReader::Value(std::string("second")));
    EXPECT_EQ(rows[0].at("score"), CSVReader::Value(2.5f));
    // A short line fills only the columns it has; cells past the header are dropped.
    EXPECT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1].at("name"), CSVReader::Value(std::string("Bo")));
    // Four header columns give three keys, because name appears twice; the fifth cell has no
    // header and adds nothing.
    EXPECT_EQ(rows[2].size(), 3u);
    EXPECT_EQ(rows[2].at("name"), CSVReader::Value(std::string("Dee")));
    EXPECT_EQ(rows[2].at("score"), CSVReader::Value(int32_t{7}));
}

TEST(CsvRead, AHeaderAloneGivesNoRows) {
    // Empty text still splits into one line with one empty cell, which is taken as the header, so
    // there is no row to return.
    EXPECT_TRUE(CSVReader::Read("").empty());
    EXPECT_TRUE(CSVReader::Read("id,name").empty());
    EXPECT_EQ(CSVReader::Read("id,name\n1,a").size(), 1u);
}

}  // namespace
