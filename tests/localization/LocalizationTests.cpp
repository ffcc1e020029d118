/*
 * Checks how Localization picks its language at start-up, steps through the selectable ones and
 * merges its text tables. The component makes its choice while it is being added, so the device
 * language, any stored preference and the table files must be in place before that. A choice made
 * through SetLanguage or by stepping is stored under the key Language as the enumeration number
 * and announced through OnChangeLanguage. The fixture supplies a harness and a private resource
 * root that already holds a small table.
 */
#include <gtest/gtest.h>

#include <optional>

#include "localization/Localization.h"
#include "tests/localization/TextFixtures.h"
#include "tests/support/Harness.h"

using Engine::PlayerPrefs;
using Engine::SystemLanguage;
using Quillfen::Localization;
using L = SystemLanguage;

namespace {

// The final line break leaves an empty last line, which the container reads as a row with an empty
// code; the merge test counts it.
constexpr const char* TABLE = ",English,Spanish,French\nplay,Play,Jugar,Jouer\nquit,Quit,Salir,Quitter\n";

class LocalizationTest : public testing::Test {
protected:
    Testing::Harness h;
    // Declared after the harness, so it is destroyed first and puts the previous resource root
    // back while the harness still exists.
    Testing::ResourceRoot root{"localization"};

    LocalizationTest() { root.Write("Texts.csv", TABLE); }

    Localization& Make(Localization::Setup setup) {
        return h.Create("Localization").AddComponent<Localization>(std::move(setup));
    }
    // Turning the reload off keeps the given list as the selectable languages; otherwise the
    // languages found in the tables would replace it.
    static Localization::Setup SceneList(std::vector<L> languages) {
        Localization::Setup s;
        s.languages = std::move(languages);
        s.reloadLanguageListOnStart = false;
        return s;
    }
};

// An empty stored value means that no choice was saved. Otherwise it is an enumeration number,
// such as 14 for French, and it may lie outside the list or the enumeration.
struct ChoiceCase {
    const char* what;
    std::vector<L> sceneList;
    L device;
    std::optional<int> stored;
    L expected;
};

// A stored choice is looked at before the device language. If it cannot be used, the first entry
// is taken and the device is not consulted: in the fifth case the device is English and English is
// in the list, yet Spanish is expected.
const ChoiceCase CHOICE_CASES[] = {
    {"device language in the list", {L::Spanish, L::English, L::French}, L::Spanish, std::nullopt, L::Spanish},
    {"device language absent: English", {L::Spanish, L::English, L::French}, L::German, std::nullopt, L::English},
    {"device and English absent: first entry", {L::French, L::Spanish}, L::German, std::nullopt, L::French},
    {"stored choice wins over the device", {L::Spanish, L::English, L::French}, L::Spanish, 14, L::French},
    {"stored choice not in the list: first entry", {L::Spanish, L::English}, L::English, 15, L::Spanish},
    {"stored number outside the enumeration", {L::Spanish, L::English}, L::English, 999, L::Spanish},
};

TEST_F(LocalizationTest, LanguageChoiceTable) {
    for (const auto& c : CHOICE_CASES) {
        // One harness for each case, since the HasKey check below needs preferences without a
        // leftover choice.
        Testing::Harness fresh;
        // Has to come before AddComponent, which already reads it to choose the language.
        Engine::Application::Settings().systemLanguage = c.device;
        if (c.stored) PlayerPrefs::SetInt("Language", *c.stored);
        auto& loc = fresh.Create("Localization").AddComponent<Localization>(SceneList(c.sceneList));
        EXPECT_EQ(loc.language(), c.expected) << c.what;
        // Start-up never writes the choice.
        EXPECT_EQ(PlayerPrefs::HasKey("Language"), c.stored.has_value()) << c.what;
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetInt("Language"), *c.stored) << c.what;
        }
    }
}

// German is not in the list, so the start is English at index 1. Two steps forward reach French
// and then wrap to Spanish at index 0, and one step back wraps to French again.
TEST_F(LocalizationTest, SteppingWrapsAndStoresEachChange) {
    Engine::Application::Settings().systemLanguage = L::German;
    auto& loc = Make(SceneList({L::Spanish, L::English, L::French}));
    int raised = 0;
    loc.OnChangeLanguage.Subscribe([&] { ++raised; });
    ASSERT_EQ(loc.language(), L::English);
    loc.NextLanguage();
    EXPECT_EQ(loc.language(), L::French);
    // The stored number is the enumeration value of French, not its index 2 in the list, so it
    // keeps its meaning when the list changes.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 14);
    loc.NextLanguage();
    EXPECT_EQ(loc.language(), L::Spanish);
    loc.PrevLanguage();
    EXPECT_EQ(loc.language(), L::French);
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 14);
    EXPECT_EQ(raised, 3);
}

// A language missing from the list has index -1. Stepping back gives -2, which wraps in a list of
// four to 2, French; stepping forward gives 0, Spanish.
TEST_F(LocalizationTest, SteppingFromALanguageOutsideTheList) {
    auto& loc = Make(SceneList({L::Spanish, L::English, L::French, L::German}));
    loc.SetLanguage(L::Italian);  // no check that it is selectable
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 21);
    loc.PrevLanguage();
    EXPECT_EQ(loc.language(), L::French);  // second-to-last
    // The step back has moved the language into the list, so it is put outside again before the
    // other direction is tried.
    loc.SetLanguage(L::Italian);
    loc.NextLanguage();
    EXPECT_EQ(loc.language(), L::Spanish);
}

TEST_F(LocalizationTest, SetLanguageAnnouncesEvenWithoutChange) {
    auto& loc = Make(SceneList({L::English}));
    int raised = 0;
    loc.OnChangeLanguage.Subscribe([&] { ++raised; });
    loc.SetLanguage(L::English);
    EXPECT_EQ(raised, 1);
    // The choice is stored as well as announced, even though English was already current.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 10);
}

TEST_F(LocalizationTest, SteppingAnEmptyListDoesNothing) {
    // The table is emptied too, so neither the scene nor the table offers a language.
    root.Write("Texts.csv", "");
    auto& loc = Make(SceneList({}));
    EXPECT_TRUE(h.Log().Contains("[Localization] The language list is empty; using English"));
    int raised = 0;
    loc.OnChangeLanguage.Subscribe([&] { ++raised; });
    loc.NextLanguage();
    loc.PrevLanguage();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(loc.language(), L::English);
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    EXPECT_EQ(h.Log().Count("[Localization.NextLanguage] The language list is empty"), 1);
    EXPECT_EQ(h.Log().Count("[Localization.PrevLanguage] The language list is empty"), 1);
}

TEST_F(LocalizationTest, TheTablesReplaceTheListAfterTheChoice) {
    Engine::Application::Settings().systemLanguage = L::French;
    // The reload flag keeps its default here, unlike in SceneList, so the table's languages take
    // over after the choice.
    Localization::Setup setup;
    setup.languages = {L::German, L::English};  // French is not in the scene's list
    auto& loc = Make(setup);
    // The choice used the scene's list; the list then came from the table.
    EXPECT_EQ(loc.language(), L::English);
    EXPECT_EQ(loc.languages(), (std::vector<L>{L::English, L::Spanish, L::French}));
    EXPECT_EQ(loc.GetLanguageIdx(L::French), 2);
    EXPECT_EQ(loc.GetLanguageIdx(L::German), -1);
    // The step follows the new list, from English to Spanish. In the scene's list of German and
    // English it would have wrapped to German.
    loc.NextLanguage();
    EXPECT_EQ(loc.GetText("play"), "Jugar");
    EXPECT_EQ(loc.GetText(L::French, "quit"), "Quitter");
}

TEST_F(LocalizationTest, TablesAreMergedInPriorityOrderAndMissingOnesSkipped) {
    root.Write("Extra.csv", ",English,Spanish\nplay,PLAY,JUGAR\nhome,Home,Inicio");
    Localization::Setup setup = SceneList({L::English, L::Spanish});
    // Earlier names win: play is in both tables and keeps Play from Texts, while home exists only
    // in Extra and is added.
    setup.textsResources = {"Missing", "Texts", "Extra"};
    auto& loc = Make(setup);
    EXPECT_TRUE(h.Log().Contains("[Localization] Text table 'Missing' not found"));
    EXPECT_EQ(loc.GetText("play"), "Play");
    EXPECT_EQ(loc.GetText("home"), "Home");
    EXPECT_EQ(loc.texts().GetCodeCount(), 4);  // play, quit, "" (trailing break), home
}

}  // namespace
