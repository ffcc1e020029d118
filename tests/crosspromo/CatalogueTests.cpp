/*
 * Tests how the catalogue text becomes the list of games: order, filtering, limits, names, links
 * and colours, and when the loader counts as ready. Most fixture tests hand a catalogue to Read,
 * which sets it as the remote value, starts the managers, makes sure a loader exists and waits
 * until it has parsed. Tests that need another document, another source or a failing fetch take
 * those steps themselves. The plain tests call the record functions directly and need no running
 * app.
 */
#include <string>
#include <vector>

#include "crosspromo/CatalogueRecords.h"
#include "crosspromo/CrossPromoInfoLoader.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "tests/crosspromo/CrossPromoFixture.h"

using namespace Engine;
using namespace Quillfen::CrossPromo;
using nlohmann::json;

namespace {

class Catalogue : public Testing::CrossPromoTest {
protected:
    // The loader of the run, once it has read the remote catalogue.
    CrossPromoInfoLoader& Read(const json& catalogue) {
        // The remote value is set before the managers start, so that their first fetch already
        // finds it.
        RemoteCatalogue(catalogue);
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(StartManagers());
        EnsureInfoLoader();
        EXPECT_TRUE(RunUntil([&] { return CatalogueReady(); }));
        return *Loader();
    }
    // Keeps the loader's order, so one comparison checks both which games were kept and how they
    // were sorted.
    static std::vector<std::string> Bundles(const CrossPromoInfoLoader& l) {
        std::vector<std::string> out;
        for (const auto& g : l.RetrievedInfo().GameInfoList) out.push_back(g.Android_Bundle);
        return out;
    }
};

}  // namespace

TEST_F(Catalogue, BarGamesComeFirstByPositionThenStoreGamesAndNegativePositionsAreLeftOut) {
    auto& l = Read(Testing::Catalogue({Testing::Game("com.a.three", 3), Testing::Game("com.a.zero1", 0), Testing::Game("com.a.one", 1),
                                       Testing::Game("com.a.hidden", -1), Testing::Game("com.a.zero2", 0)}));
    // Equal positions keep their catalogue order, so zero1 stays ahead of zero2. The total counts
    // all five entries read, while the list has four because the one at -1 is left out.
    EXPECT_EQ(Bundles(l), (std::vector<std::string>{"com.a.one", "com.a.three", "com.a.zero1", "com.a.zero2"}));
    EXPECT_EQ(l.TotalGamesAmount(), 5);
    EXPECT_EQ(l.BarGamesAmount(), 2);
    ASSERT_EQ(l.GameCount(), 4);
    EXPECT_EQ(l.GameInfo(1)->m_bundle, "com.a.three");
    EXPECT_EQ(l.GameInfo(1)->m_indexInRetrievedList, 1);
    EXPECT_FALSE(l.FeaturedGamesIndexes().has_value());
    EXPECT_TRUE(h.Log().Contains("[QFN - CrossPromo] catalogue ready: 4 games, 2 in the bar"));
}

TEST_F(Catalogue, FeaturedGamesAreNotedByTheirNewIndexes) {
    auto& l = Read(Testing::Catalogue({Testing::Game("com.a.zero", 0, true), Testing::Game("com.a.one", 1), Testing::Game("com.a.two", 2, true),
                                       Testing::Game("com.a.zero2", 0)}));
    // New order: one, two (featured), zero (featured), zero2.
    ASSERT_TRUE(l.FeaturedGamesIndexes().has_value());
    // The indexes refer to the sorted list: com.a.two moves from place 2 to 1 and com.a.zero from
    // 0 to 2.
    EXPECT_EQ(*l.FeaturedGamesIndexes(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(l.GetFeaturedURL(1, LanguageCode::FR), "resource://crosspromo/games/dino_dots_featured");
    EXPECT_EQ(l.GetFeaturedURL(0, LanguageCode::FR), "");
}

TEST(CrossPromoCatalogue, NamesAreTheAskedLanguageElseTheLastEnglishElseTheFirst) {
    std::vector<std::array<std::string, 2>> esThenEn{{"ES", "Trenecitos"}, {"EN", "Tiny Trains"}};
    EXPECT_EQ(LocalisedEntry(esThenEn, LanguageCode::FR), "Tiny Trains");
    EXPECT_EQ(LocalisedEntry(esThenEn, LanguageCode::ES), "Trenecitos");
    std::vector<std::array<std::string, 2>> unknownThenDe{{"XX", "Erster"}, {"DE", "Zweiter"}};
    // With neither the asked language nor English present, the first entry wins even though its
    // code XX is not a known language.
    EXPECT_EQ(LocalisedEntry(unknownThenDe, LanguageCode::FR), "Erster");
    std::vector<std::array<std::string, 2>> twoEnglish{{"EN", "a"}, {"EN", "b"}, {"es", "c"}};
    // Codes are matched by exact case: "es" does not count as ES, so the last of the two English
    // entries is taken.
    EXPECT_EQ(LocalisedEntry(twoEnglish, LanguageCode::ES), "b");
    EXPECT_EQ(LocalisedEntry({}, LanguageCode::EN), "");
}

TEST(CrossPromoCatalogue, LinksCarryWhereTheVisitCameFromOrFallBackToTheStorePage) {
    RetrievedGameInfo g;
    g.Android_Bundle = "com.brisora.tinytrains";
    const std::string store = std::string(Utilities::_AndroidLinkRoot) + "com.brisora.tinytrains";
    // None of these is a full http or https address, so both links become the plain store page
    // without a pcn mark.
    for (const char* url : {"", "ftp://files.example/x", "/store/apps/details?id=x", "javascript:alert(1)", "market://details?id=x"}) {
        g.Android_URL = url;
        EXPECT_EQ(g.GetLinks("balloons"), (std::array<std::string, 2>{store, store})) << url;
    }
    g.Android_URL = "https://track.example/c?cid=7#top";
    auto links = g.GetLinks("my balloons");
    // The mark joins the existing query with & and goes in front of the # part, since a browser
    // does not send what follows it. The space in the game's name is escaped as %20. Entry 0 is
    // the bar's link and entry 1 the store's.
    EXPECT_EQ(links[0], "https://track.example/c?cid=7&pcn=CP_BNR.my%20balloons#top");
    EXPECT_EQ(links[1], "https://track.example/c?cid=7&pcn=CP_STR.my%20balloons#top");
}

TEST(CrossPromoCatalogue, ColoursAreHtmlTextsAndAnUnreadableOneIsClear) {
    // Six digits are opaque, eight end in the alpha, and each of three digits is doubled, so #F00
    // reads as FF0000. Hex 80 is 128, giving 128 / 255. Five digits or a letter beyond F make the
    // text unreadable.
    const std::pair<const char*, Color> cases[] = {
        {"#FF8000", {1, 128 / 255.f, 0, 1}}, {"#00FF0080", {0, 1, 0, 128 / 255.f}}, {"#F00", {1, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},               {"Teal", {0, 128 / 255.f, 128 / 255.f, 1}}, {"#12345", {0, 0, 0, 0}},
        {"#GG0000", {0, 0, 0, 0}},           {"", {0, 0, 0, 0}},                 {"rainbow", {0, 0, 0, 0}},
    };
    for (auto [text, colour] : cases) {
        RetrievedGameInfo g;
        g.Color = text;
        Color c = g.GetColor();
        EXPECT_NEAR(c.r, colour.r, 1e-4) << text;
        EXPECT_NEAR(c.g, colour.g, 1e-4) << text;
        EXPECT_NEAR(c.b, colour.b, 1e-4) << text;
        // Alpha tells an unreadable colour from black, as both have red, green and blue at 0.
        EXPECT_NEAR(c.a, colour.a, 1e-4) << text;
    }
}

TEST_F(Catalogue, HostileEntriesAreDroppedWithAWarningAndTheRestKept) {
    json deep = 1;
    // Wraps the number in 100 nested arrays, to go under a key of its own beside the list of
    // games.
    for (int i = 0; i < 100; ++i) deep = json::array({deep});
    json badIcons = Testing::Game("com.a.icons", 2, false, {"file:///etc/passwd", "ftp://x.example/i.png", "javascript:alert(1)", "resource://crosspromo/games/dino_dots_icon"});
    badIcons["Featured"] = json::array({json::array({"EN", "file:///etc/shadow"}), json::array({"ES"}), json::array({"FR", "https://img.example/f.png"})});
    json wrongTypes = Testing::Game("com.a.types", 3);
    wrongTypes["Titles"] = "Tiny";
    wrongTypes["CrossPromoBannerPosition"] = "1";
    wrongTypes["Android_URL"] = "javascript:alert(document.cookie)";
    // Eight entries: three without a usable package id, three that are kept, and two that are not
    // objects at all. The total below still counts all eight.
    json games = {Testing::Game("com/evil.x", 1), Testing::Game("../../etc/passwd", 1), json{{"CrossPromoBannerPosition", 1}},
                  Testing::Game("com.a.good", 1), badIcons, wrongTypes, "not a game", 42};
    json catalogue = Testing::Catalogue(games);
    catalogue["Android_StoreURL"] = "javascript:alert(1)";
    catalogue["deep"] = deep;
    // As a text: the remote value may hold the document as JSON text, nested as deep as it likes.
    Remote({{"CrossPromoOffer", catalogue.dump()}});
    ASSERT_TRUE(StartManagers());
    EnsureInfoLoader();
    ASSERT_TRUE(RunUntil([&] { return CatalogueReady(); }));
    auto& l = *Loader();
    EXPECT_TRUE(h.Log().Contains("key 'deep'"));

    // com.a.types comes last because its position is the text "1", which is not converted; read as
    // a number it would come before com.a.icons at 2.
    EXPECT_EQ(Bundles(l), (std::vector<std::string>{"com.a.good", "com.a.icons", "com.a.types"}));
    EXPECT_EQ(l.TotalGamesAmount(), 8);
    EXPECT_EQ(h.Log().Count("has an Android_Bundle that is not an Android package id; skipped"), 3);
    const RetrievedGameInfo* icons = l.RetrievedGame(1);
    EXPECT_EQ(icons->Icon, (std::vector<std::string>{"resource://crosspromo/games/dino_dots_icon"}));
    ASSERT_TRUE(icons->Featured.has_value());
    ASSERT_EQ(icons->Featured->size(), 1u);
    EXPECT_EQ((*icons->Featured)[0][1], "https://img.example/f.png");
    // Three icon addresses and one Featured address. The Featured entry holding only "ES" is
    // dropped too, but it has no address to warn about.
    EXPECT_EQ(h.Log().Count("is not an http, https or packaged picture URL; dropped"), 4);
    // Wrong types keep the defaults; a link that is no web page falls back to the store page.
    EXPECT_EQ(l.GetGameName(2, LanguageCode::EN), "");
    EXPECT_EQ(l.GameInfo(2)->m_links[0], std::string(Utilities::_AndroidLinkRoot) + "com.a.types");
    // The store's more-games page falls back to the maker's own.
    EXPECT_EQ(l.GetStoreURL(), Utilities::URL_DEVELOPER_ANDROID);
}

TEST_F(Catalogue, ThousandsOfGamesAreCutToTheFirstHundred) {
    json games = json::array();
    // Positions run from 0 to 6 and none is negative, so the list is shortened by the limit and
    // not by the filter for hidden games. The total still reports all 3000.
    for (int i = 0; i < 3000; ++i) games.push_back(Testing::Game("com.many.g" + std::to_string(i), i % 7));
    auto& l = Read(Testing::Catalogue(games));
    EXPECT_EQ(l.TotalGamesAmount(), 3000);
    EXPECT_LE(l.GameCount(), static_cast<int32_t>(MAX_GAMES));
    EXPECT_TRUE(h.Log().Contains("key 'GameInfoList' holds 3000 games; the first 100 are read"));
}

TEST_F(Catalogue, DocumentsWithoutACatalogueLeaveItNotReady) {
    for (const std::string& text : {std::string(""), std::string("[]"), std::string("null"), std::string("42"), std::string("{\"GameInfoList\": "),
                                   std::string("\"text\""), std::string(17u << 20, ' ')}) {
        SCOPED_TRACE(text.substr(0, 20));
        auto& loader = *Instantiate(InfoLoaderTemplate()).GetComponent<CrossPromoInfoLoader>();
        // Cleared in each round, so the message found below belongs to this text and not to the
        // one before.
        h.Log().Clear();
        EXPECT_FALSE(loader.ParseCatalogue(text));
        EXPECT_FALSE(loader.IsRawDataRetrieved());
        EXPECT_TRUE(h.Log().Contains("[QFN - CrossPromo] Retrieved Info is NULL"));
        // The loader has to be gone before the next round, since a second one beside it would
        // remove itself instead of parsing.
        Destroy(loader.gameObject());
        h.Step();
    }
}

TEST_F(Catalogue, ASecondLoaderRemovesItselfWithoutReadingAgain) {
    auto& l = Read(Testing::Catalogue({Testing::Game("com.a.one", 1)}));
    GameObject& second = Instantiate(InfoLoaderTemplate());
    // The copy switches itself off while it is being instantiated and is destroyed in the steps
    // that follow, so the first loader stays the only one and its catalogue is read once.
    EXPECT_FALSE(second.activeSelf());
    h.Step(2);
    EXPECT_EQ(Loader(), &l);
    EXPECT_EQ(h.Log().Count("catalogue ready"), 1);
    EXPECT_EQ(FindObjectsOfType<CrossPromoInfoLoader>().size(), 1u);
}

TEST_F(Catalogue, WhenFirebaseNeverPassesTheValueIsReadAfterTenSeconds) {
    // Set before the managers start, so that the fetch they begin is already the one that never
    // answers.
    Engine::Sdk::SetBehaviourJson(R"({"firebase": {"dependencySeconds": 0.05, "fetch": "never"}})");
    RemoteCatalogue(Testing::Catalogue({Testing::Game("com.remote.only", 1)}));
    StartManagers(false);
    EnsureInfoLoader();
    // Stops short of the ten seconds at 9.4; the next second brings the run to 10.4, past the
    // limit, with a margin on both sides for the start-up.
    h.RunSeconds(9.4f);
    EXPECT_FALSE(CatalogueReady());
    h.RunSeconds(1.f);
    ASSERT_TRUE(CatalogueReady());
    // The active values never changed: the packaged default catalogue is what was read.
    EXPECT_EQ(Loader()->RetrievedInfo().GameInfoList.front().Android_Bundle, "com.brisora.pianopets");
}

TEST_F(Catalogue, ThePackagedCatalogueIsWholeAndEveryPictureComesFromThePackage) {
    ASSERT_TRUE(StartManagers());  // no remote file: the packaged defaults
    EnsureInfoLoader();
    ASSERT_TRUE(RunUntil([&] { return CatalogueReady(); }));
    auto& l = *Loader();
    EXPECT_EQ(l.GameCount(), 7);
    EXPECT_EQ(l.BarGamesAmount(), 6);
    EXPECT_EQ(h.Log().Count("WARN"), 0);
    int answered = 0, fromPackage = 0;
    for (const auto& g : l.RetrievedInfo().GameInfoList) {
        std::vector<std::string> urls = g.Icon;
        if (g.Featured)
            for (auto& f : *g.Featured) urls.push_back(f[1]);
        EXPECT_FALSE(l.GetGameName(0, LanguageCode::RU).empty());
        // The answers arrive through a callback that holds the two counters by reference, so they
        // have to come in before this test returns; the step after the loop delivers them.
        for (auto& url : urls)
            Net::ImageCache::Load(url, [&](const Net::ImageAnswer& a) {
                ++answered;
                fromPackage += a.source == Net::ImageAnswer::Source::Package;
            });
        EXPECT_TRUE(Utilities::IsPackageId(g.Android_Bundle));
    }
    h.Step();
    // Two counts are needed: the first shows that no picture went unanswered, the second that each
    // answer came from the package and not from the network or the kept files.
    EXPECT_EQ(answered, 11);
    EXPECT_EQ(fromPackage, 11);
}
