/*
 * Checks TextsContainer, which turns a CSV table into texts looked up by language and code. The
 * first line names the languages and each later line gives a code followed by its texts, in the
 * header's order. The cases cover uneven rows, repeated codes and languages, a header that cannot
 * be read, and merging a second table into the first. Where a problem should be reported, a
 * LogCapture is set up before the container, because the messages are written while the table is
 * read.
 */
#include <gtest/gtest.h>

#include "localization/TextsContainer.h"
#include "tests/support/Harness.h"

using Engine::SystemLanguage;
using Quillfen::Texts::TextsContainer;

namespace {

// Builds the asset in memory, so no resource file is needed; the name matters only where a header
// error quotes it.
Engine::TextAsset Table(std::string name, std::string text) {
    Engine::TextAsset asset;
    asset.name = std::move(name);
    asset.text = std::move(text);
    return asset;
}

TEST(TextsContainer, ReadsCodesInRowOrderWithTextsPerHeaderLanguage) {
    // A header cell may be a language name or its number, and 34 is Spanish. The short row has no
    // Spanish cell, and the long row has two cells beyond the header, which are ignored.
    TextsContainer texts(Table("Texts", ",English,34\r\nplay,Play,Jugar\r\nhello,\"Hi, you\",Hola\r\nshort,Only English\r\nlong,a,b,c,d"));
    EXPECT_EQ(texts.GetCodes(), (std::vector<std::string>{"play", "hello", "short", "long"}));
    EXPECT_EQ(texts.GetLanguages(), (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Spanish}));
    EXPECT_EQ(texts.GetText(SystemLanguage::Spanish, "play"), "Jugar");
    // A quoted cell keeps its quotes.
    EXPECT_EQ(texts.GetText(SystemLanguage::English, "hello"), "\"Hi, you\"");
    // The old content shows that a failed lookup clears the output instead of leaving it
    // untouched.
    std::string text = "stale";
    EXPECT_FALSE(texts.TryGetText(SystemLanguage::Spanish, "short", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(texts.TryGetText(SystemLanguage::English, "absent", text));
    EXPECT_TRUE(texts.TryGetText(SystemLanguage::Spanish, "long", text));
    EXPECT_EQ(text, "b");
}

TEST(TextsContainer, TrailingBreaksGiveAnEmptyCodeThenADuplicate) {
    Testing::LogCapture log;
    // Two breaks at the end give two empty lines. The first becomes an empty code without texts,
    // and the second repeats that code and is reported as a duplicate.
    TextsContainer texts(Table("Texts", ",English\nplay,Play\n\n"));
    EXPECT_EQ(texts.GetCodes(), (std::vector<std::string>{"play", ""}));
    std::string text;
    EXPECT_FALSE(texts.TryGetText(SystemLanguage::English, "", text));
    EXPECT_EQ(log.Count("[TextContainer] ERROR: Duplicated textCode found '', ignoring CSV line"), 1);
}

// One unreadable language costs the whole table, including the valid English column, and leaves a
// single error that names the table and the cell.
TEST(TextsContainer, ABadHeaderLanguageDropsTheWholeTable) {
    Testing::LogCapture log;
    TextsContainer texts(Table("Menu", ",English,Español\nplay,Play,Jugar"));
    EXPECT_EQ(texts.GetCodeCount(), 0);
    EXPECT_TRUE(texts.GetLanguages().empty());
    // Fatal on purpose, since the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "[TextContainer] ERROR at 'Menu': Español is not a valid SystemLanguage value");
}

// A table needs a header and at least one more line. Read reports the lack with an empty optional,
// while the constructor gives a container without codes.
TEST(TextsContainer, FewerThanTwoLinesGiveNothing) {
    for (const char* text : {"", ",English"}) {
        EXPECT_FALSE(TextsContainer::Read(Table("T", text)).has_value()) << text;
        EXPECT_EQ(TextsContainer(Table("T", text)).GetCodeCount(), 0) << text;
    }
}

// Only the repeated line is skipped; reading goes on, so stop after it is still found.
TEST(TextsContainer, DuplicateRowsAreDroppedAndTheFirstKept) {
    Testing::LogCapture log;
    TextsContainer texts(Table("T", ",English\nplay,Play\nplay,Again\nstop,Stop"));
    EXPECT_EQ(texts.GetCodes(), (std::vector<std::string>{"play", "stop"}));
    EXPECT_EQ(texts.GetText(SystemLanguage::English, "play"), "Play");
    EXPECT_TRUE(log.Contains("[TextContainer] ERROR: Duplicated textCode found 'play', ignoring CSV line"));
}

TEST(TextsContainer, ALanguageNamedTwiceKeepsItsFirstColumn) {
    Testing::LogCapture log;
    // 10 is the number of English, so the third column names the first one's language again. Its
    // cell is ignored, and English is listed once.
    TextsContainer texts(Table("T", ",English,Spanish,10\nplay,Play,Jugar,Other"));
    EXPECT_EQ(texts.GetText(SystemLanguage::English, "play"), "Play");
    EXPECT_EQ(texts.GetLanguages(), (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Spanish}));
    EXPECT_TRUE(log.Contains("[TextContainer] ERROR at 'T': 10 is named twice, ignoring that column"));
}

TEST(TextsContainer, MergeKeepsEarlierCodesWhole) {
    TextsContainer texts(Table("First", ",English\nplay,Play"));
    texts.Merge(Table("Second", ",English,French\nplay,Go,Jouer\nquit,Quit,Quitter"));
    EXPECT_EQ(texts.GetCodes(), (std::vector<std::string>{"play", "quit"}));
    EXPECT_EQ(texts.GetText(SystemLanguage::English, "play"), "Play");
    // The later row is dropped whole, even for the language the first table lacks.
    std::string text;
    EXPECT_FALSE(texts.TryGetText(SystemLanguage::French, "play", text));
    // French texts can be looked up through quit even though GetLanguages below does not list
    // French, so that list is not a complete account of what a merged container holds.
    EXPECT_EQ(texts.GetText(SystemLanguage::French, "quit"), "Quitter");
    // Languages follow the first code of the first table.
    EXPECT_EQ(texts.GetLanguages(), (std::vector<SystemLanguage>{SystemLanguage::English}));
}

TEST(TextsContainer, AMissingTextShowsItsCodeWithAWarning) {
    Testing::LogCapture log;
    TextsContainer texts(Table("T", ",English\nplay,Play"));
    EXPECT_EQ(texts.GetText(SystemLanguage::German, "play"), "play");
    EXPECT_EQ(texts.GetText(SystemLanguage::English, "nope"), "nope");
    // One warning for each failed lookup: the first lacks the language, the second the code, and
    // both return the code itself for display.
    EXPECT_EQ(log.Count("[TextContainer] No text for code"), 2);
    EXPECT_TRUE(log.Contains("'play' in German"));
}

}  // namespace
