// The one reader of outside JSON: bounded parsing of hostile documents, and records filled by
// field name with defaults kept and one warning per bad member.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// Records shaped like the remote documents that will use the reader.
struct Condition {
    std::string game_moment;
    // No test here writes -1, so a member that was left out can be told from one that was read.
    int session_count = -1;
    int games_step = -1;
};
// Called by the reader for each Condition it fills. It is found through the namespace of its
// argument, so it has to stay in the same namespace as the record. The fields are bound by
// reference, and one whose member is absent or bad keeps the value it had.
void ReadJson(Json::ObjectReader& r, Condition& c) {
    r.Field("game_moment", c.game_moment);
    r.Field("session_count", c.session_count);
    r.Field("games_step", c.games_step);
}

// Can be given in a document by name or by number: "game_finish" and 1 mean the same, and a number
// that is not listed, such as 7, is refused.
enum class Moment { none = -1, start_app = 0, game_finish = 1 };

struct Popup {
    std::string name;
    std::vector<Condition> anyConditions;
    Moment moment = Moment::none;
};
void ReadJson(Json::ObjectReader& r, Popup& p) {
    // Required already warns about the absent member, and Reject then drops the whole popup from
    // its list. A popup without a name therefore costs two warnings.
    if (!r.Required("name", p.name)) r.Reject("has no name");
    r.Field("anyConditions", p.anyConditions);
    // This table also supplies the names listed in the warning about an unknown value, in this
    // order.
    r.Enum("moment", p.moment, {{"none", Moment::none}, {"start_app", Moment::start_app}, {"game_finish", Moment::game_finish}});
}

struct Game {
    std::vector<std::string> Icon;
    // The fixed size is a rule for the document: a pair with one element is skipped as a whole,
    // not filled up with an empty text.
    std::vector<std::array<std::string, 2>> Titles;
    int CrossPromoBannerPosition = 0;
    // Optional, so that an absent weight differs from a weight of 0.
    std::optional<double> Weight;
    int64_t Big = 0;
    // 7 is a default that no faulty conversion in these tests would give: 256 would wrap to 0 or
    // clamp to 255, and -1 would wrap to 255 or clamp to 0.
    uint8_t Small = 7;
    float Scale = 1;
};
void ReadJson(Json::ObjectReader& r, Game& g) {
    r.Field("Icon", g.Icon);
    r.Field("Titles", g.Titles);
    r.Field("CrossPromoBannerPosition", g.CrossPromoBannerPosition);
    r.Field("Weight", g.Weight);
    r.Field("Big", g.Big);
    r.Field("Small", g.Small);
    r.Field("Scale", g.Scale);
}

struct Catalogue {
    std::string GameName = "none";
    std::vector<Popup> popups;
    std::vector<Game> GameInfoList;
    // The struct has no name, so no ReadJson overload can be written for it; the function below
    // reads its members in place.
    struct {
        bool enabled = false;
        int frequency = 2;
    } banner;
};
void ReadJson(Json::ObjectReader& r, Catalogue& c) {
    r.Field("GameName", c.GameName);
    r.Field("popups", c.popups);
    r.Field("GameInfoList", c.GameInfoList);
    // The inner reader carries the path along, which is why a bad member in here is reported as
    // 'banner.frequency'.
    r.Object("banner", [&](Json::ObjectReader& b) {
        b.Field("enabled", c.banner.enabled);
        b.Field("frequency", c.banner.frequency);
    });
}

// All the opening characters, then all the closing ones: Nested(3, '[', ']') gives "[[[]]]", three
// levels with the innermost empty.
std::string Nested(int depth, char open, char close) { return std::string(depth, open) + std::string(depth, close); }

TEST(JsonReader, FillsNestedRecordsListsAndPairsByName) {
    Testing::Harness h;
    auto doc = Json::Document::Parse(R"({
        "GameName": "Balloons", "unknown": {"ignored": true},
        "popups": [{"name": "rate", "moment": "game_finish",
                    "anyConditions": [{"game_moment": "game_finish", "games_step": 5}, {"session_count": 3}]},
                   {"name": "news", "moment": 0}],
        "GameInfoList": [{"Icon": ["a.png", "b.png"], "Titles": [["EN", "Cars"], ["ES", "Coches"]],
                          "CrossPromoBannerPosition": 2, "Weight": 0.5, "Big": 9007199254740993, "Small": 255, "Scale": 3.0}],
        "banner": {"enabled": true}})",
                                     "[Test] catalogue");
    Catalogue c;
    Json::Outcome o = Json::Read(doc, c);
    EXPECT_TRUE(o.read);
    // The document has a member "unknown" that no record asks for. Such members are passed over in
    // silence unless a reader is told to warn about them.
    EXPECT_EQ(o.warnings, 0);
    EXPECT_TRUE(h.Log().Lines().empty());
    EXPECT_EQ(c.GameName, "Balloons");
    ASSERT_EQ(c.popups.size(), 2u);
    EXPECT_EQ(c.popups[0].moment, Moment::game_finish);
    // Given as the number 0 in the document, where the popup before it uses the name.
    EXPECT_EQ(c.popups[1].moment, Moment::start_app);
    ASSERT_EQ(c.popups[0].anyConditions.size(), 2u);
    EXPECT_EQ(c.popups[0].anyConditions[0].games_step, 5);
    EXPECT_EQ(c.popups[0].anyConditions[0].session_count, -1) << "a missing member keeps the record's default";
    EXPECT_EQ(c.popups[0].anyConditions[1].session_count, 3);
    ASSERT_EQ(c.GameInfoList.size(), 1u);
    const Game& g = c.GameInfoList[0];
    EXPECT_EQ(g.Icon, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(g.Titles[1][1], "Coches");
    EXPECT_EQ(g.CrossPromoBannerPosition, 2);
    EXPECT_EQ(g.Weight, 0.5);
    // 2^53 + 1, the smallest positive whole number a double cannot hold. Read by way of a double
    // it would end in 992.
    EXPECT_EQ(g.Big, 9007199254740993) << "64-bit integers are read exactly";
    EXPECT_EQ(g.Small, 255);
    EXPECT_EQ(g.Scale, 3.0f);
    EXPECT_TRUE(c.banner.enabled);
    // The banner object is there but lacks this member, so its default of 2 stays.
    EXPECT_EQ(c.banner.frequency, 2);
}

// Each bad member keeps its default and is named in exactly one warning; the rest is read.
TEST(JsonReader, BadMembersKeepTheirDefaultsWithOneWarningEach) {
    Testing::Harness h;
    struct Case {
        const char* json;
        const char* warning;  // the warning's end, after the subject
    };
    // The numbers lie outside their types: 256 and -1 for 8 unsigned bits, 2^63 for a signed
    // 64-bit integer, 1e39 for a float. 4294967296 is 2^32, which a plain cut to 32 bits would
    // turn into 0 instead of keeping the default 2.
    const Case cases[] = {
        {R"({"GameName": null})", "key 'GameName' has the wrong type (null where a text is expected); ignored"},
        {R"({"GameName": 5})", "key 'GameName' has the wrong type (an integer where a text is expected); ignored"},
        {R"({"banner": {"frequency": 4294967296}})", "key 'banner.frequency' is out of range for a 32-bit integer (4294967296); ignored"},
        {R"({"banner": {"frequency": 1.5}})", "key 'banner.frequency' is not a whole number (1.5); ignored"},
        {R"({"banner": {"frequency": "2"}})", "key 'banner.frequency' has the wrong type (a text where an integer is expected); ignored"},
        {R"({"banner": {"enabled": 1}})", "key 'banner.enabled' has the wrong type (an integer where true or false is expected); ignored"},
        {R"({"banner": []})", "key 'banner' has the wrong type (a list where an object is expected); ignored"},
        {R"({"popups": {"name": "x"}})", "key 'popups' has the wrong type (an object where a list is expected); ignored"},
        {R"({"GameInfoList": [{"Small": 256}]})", "key 'GameInfoList[0].Small' is out of range for an unsigned 8-bit integer (256); ignored"},
        {R"({"GameInfoList": [{"Small": -1}]})", "key 'GameInfoList[0].Small' is out of range for an unsigned 8-bit integer (-1); ignored"},
        {R"({"GameInfoList": [{"Big": 9223372036854775808}]})", "key 'GameInfoList[0].Big' is out of range for a 64-bit integer (9223372036854775808); ignored"},
        {R"({"GameInfoList": [{"Scale": 1e39}]})", "key 'GameInfoList[0].Scale' is out of range for a 32-bit number (1e+39); ignored"},
        {R"({"GameInfoList": [{"Titles": [["EN"]]}]})", "key 'GameInfoList[0].Titles[0]' has 1 elements where 2 are expected; skipped"},
        {R"({"popups": [{"name": "a", "moment": "later"}]})",
         "key 'popups[0].moment' has an unknown value 'later' (expected one of none, start_app, game_finish); ignored"},
        {R"({"popups": [{"name": "a", "moment": 7}]})", "key 'popups[0].moment' has an unknown value 7 (expected one of none, start_app, game_finish); ignored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        h.Log().Clear();
        auto doc = Json::Document::Parse(c.json, "[Test] doc");
        // A new record for each case, so that nothing read by an earlier one can pass for a
        // default.
        Catalogue read;
        Json::Outcome o = Json::Read(doc, read);
        EXPECT_TRUE(o.read);
        EXPECT_EQ(o.warnings, 1);
        ASSERT_EQ(h.Log().Lines().size(), 1u);
        EXPECT_EQ(h.Log().Lines()[0].level, LogLevel::Warning);
        // Compares the whole line, so the path, the reason and the closing word are all fixed.
        // "ignored" is for a member that keeps its default, "skipped" for a list element that is
        // left out.
        EXPECT_EQ(h.Log().Lines()[0].text, std::string("[Test] doc ") + c.warning);
        const Catalogue defaults;
        EXPECT_EQ(read.GameName, defaults.GameName);
        EXPECT_EQ(read.banner.frequency, defaults.banner.frequency);
        EXPECT_FALSE(read.banner.enabled);
        // Has a body to run only in the cases with a game in the list. A game with a bad member
        // stays in the list; only that member falls back. For the short pair it is the pair that
        // goes, which leaves Titles empty.
        for (const Game& g : read.GameInfoList) {
            EXPECT_EQ(g.Small, 7);
            EXPECT_EQ(g.Big, 0);
            EXPECT_EQ(g.Scale, 1.0f);
            EXPECT_TRUE(g.Titles.empty());
        }
        for (const Popup& p : read.popups) EXPECT_EQ(p.moment, Moment::none);
    }
}

TEST(JsonReader, MalformedListElementsAreSkippedAndTheRestKept) {
    Testing::Harness h;
    auto doc = Json::Document::Parse(R"({"popups": [{"name": "a"}, 3, {"anyConditions": []}, null, {"name": "b", "anyConditions": [{}, "x", {"games_step": 2}]}],
                                          "GameInfoList": [{"Icon": ["ok", 5, "also"]}]})",
                                     "[Test] doc");
    Catalogue c;
    Json::Outcome o = Json::Read(doc, c);
    // Two of the five elements are left, and they close up: popups[4] of the document is popups[1]
    // here. The warnings below keep the positions of the document.
    ASSERT_EQ(c.popups.size(), 2u);
    EXPECT_EQ(c.popups[0].name, "a");
    EXPECT_EQ(c.popups[1].name, "b");
    // The empty object is a valid condition made of defaults, so it stays as element 0; only the
    // text "x" is dropped.
    ASSERT_EQ(c.popups[1].anyConditions.size(), 2u);
    EXPECT_EQ(c.popups[1].anyConditions[1].games_step, 2);
    EXPECT_EQ(c.GameInfoList[0].Icon, (std::vector<std::string>{"ok", "also"}));
    // Five bad elements, but the popup without a name gives two lines.
    EXPECT_EQ(o.warnings, 6);
    for (const char* line : {"key 'popups[1]' has the wrong type (an integer where an object is expected); skipped",
                             "key 'popups[2].name' is missing; ignored", "key 'popups[2]' has no name; skipped",
                             "key 'popups[3]' has the wrong type (null where an object is expected); skipped",
                             "key 'popups[4].anyConditions[1]' has the wrong type (a text where an object is expected); skipped",
                             "key 'GameInfoList[0].Icon[1]' has the wrong type (an integer where a text is expected); skipped"})
        EXPECT_EQ(h.Log().Count(line), 1) << line;
}

// Documents that must never take the app down: each reads as a clear error, or drops only the
// root member that holds the trouble.
TEST(JsonReader, HostileDocuments) {
    Testing::Harness h;
    std::string manyValues = "[";
    // A thousand zeros here and one more with the closing bracket make 1001 elements, over the
    // limit of 1000 set in the table.
    for (int i = 0; i < 1000; ++i) manyValues += "0,";
    manyValues += "0]";
    struct Case {
        std::string name;
        std::string text;
        Json::Limits limits;
        Json::Problem problem;
        std::vector<std::string> members;  // what is left of the root
        // Root members or elements left out for being too deep. Each logs one line, so the same
        // number is checked against the log.
        int dropped;
    };
    // The root is level 1. With the usual limit of 64, a member may therefore hold 63 nested lists
    // but not 64, and with a limit of 1 even a flat object in a member is too deep. Members are
    // listed sorted by name, so "after" comes before "good", and what remains of a root list is
    // numbered anew. A text cut off in the deep part is still not JSON, although that part would
    // have been dropped.
    const std::vector<Case> cases = {
        {"deep lists in a member", R"({"good": 1, "deep": )" + Nested(100000, '[', ']') + R"(, "after": 2})", {}, Json::Problem::None, {"after", "good"}, 1},
        {"deep objects from the root", [] {
             // Each turn opens one more object inside the last. All of them hang on the root's
             // single member "a", so dropping it leaves an empty root and not an error.
             std::string s;
             for (int i = 0; i < 100000; ++i) s += R"({"a":)";
             return s + "0" + std::string(100000, '}');
         }(), {}, Json::Problem::None, {}, 1},
        {"deep element of a root list", "[1, " + Nested(100, '[', ']') + ", 3]", {}, Json::Problem::None, {"[0]", "[1]"}, 1},
        {"exactly at the limit", R"({"ok": )" + Nested(63, '[', ']') + "}", {}, Json::Problem::None, {"ok"}, 0},
        {"one past the limit", R"({"no": )" + Nested(64, '[', ']') + "}", {}, Json::Problem::None, {}, 1},
        {"a member at the limit depth itself", R"({"a": {"b": 1}, "c": 2})", {.maxDepth = 1}, Json::Problem::None, {"c"}, 1},
        {"too big", R"({"a": ")" + std::string(2000, 'x') + "\"}", {.maxBytes = 1000}, Json::Problem::TooLarge, {}, 0},
        {"too many values", manyValues, {.maxValues = 1000}, Json::Problem::TooManyValues, {}, 0},
        {"truncated", R"({"a": [1, 2)", {}, Json::Problem::NotJson, {}, 0},
        {"truncated deep", R"({"a": )" + std::string(100000, '['), {}, Json::Problem::NotJson, {}, 0},
        {"empty", "", {}, Json::Problem::NotJson, {}, 0},
        {"trailing garbage", R"({"a": 1} x)", {}, Json::Problem::NotJson, {}, 0},
        {"number overflow", R"({"a": 1e400})", {}, Json::Problem::NotJson, {}, 0},
        {"bad utf-8", "{\"a\": \"\xff\xfe\"}", {}, Json::Problem::NotJson, {}, 0},
        {"nul bytes", std::string("{\"a\": 1}\0\0", 10), {}, Json::Problem::NotJson, {}, 0},
        {"comments", "{\"a\": 1 /* no */}", {}, Json::Problem::NotJson, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.Log().Clear();
        auto doc = Json::Document::Parse(c.text, "[Test] doc", c.limits);
        EXPECT_EQ(doc.problem(), c.problem) << doc.error();
        EXPECT_EQ(doc.dropped(), c.dropped);
        // Rows with a problem have 0 here: Parse logs nothing for a document that fails as a whole
        // and leaves it to the caller to report error().
        EXPECT_EQ(static_cast<int>(h.Log().Lines().size()), c.dropped);
        if (c.problem != Json::Problem::None) {
            // Root() may still be called after a failure and gives a missing value; there are no
            // members to compare, so the case ends here.
            EXPECT_TRUE(doc.Root().IsMissing());
            EXPECT_FALSE(doc.error().empty());
            continue;
        }
        std::vector<std::string> members;
        if (doc.Root().IsObject())
            for (auto& [k, v] : doc.Root().Members()) members.emplace_back(k);
        else
            for (size_t i = 0; i < doc.Root().size(); ++i) members.push_back("[" + std::to_string(i) + "]");
        EXPECT_EQ(members, c.members);
        // What is kept can be written out again (the writer recurses: the depth bound keeps it safe).
        EXPECT_FALSE(doc.Root().Dump().empty());
    }
    // The same count with a limit of 2: the inner lists take up levels 2 and 3, so the element
    // goes and only the 1 is left.
    EXPECT_EQ(Json::Document::Parse("[1, [[2]]]", "[Test] doc", {.maxDepth = 2}).Root().size(), 1u);
    EXPECT_TRUE(h.Log().Contains("[Test] doc key '[1]' is nested deeper than 2 levels; skipped"));
}

TEST(JsonReader, RootsOfTheWrongShapeReadNothingAndLogNothing) {
    Testing::Harness h;
    for (const char* text : {"[1, 2]", "null", "\"text\"", "3", "{ broken"}) {
        SCOPED_TRACE(text);
        Catalogue c;
        // Differs from the default "none", so the check below also catches a failed read that
        // resets the record.
        c.GameName = "mine";
        Json::Outcome o = Json::Read(Json::Document::Parse(text, "[Test] doc"), c);
        EXPECT_FALSE(o);
        EXPECT_EQ(c.GameName, "mine");
        std::vector<Popup> list;
        // A list at the root is the right shape for a vector, so this text is left out; the others
        // do not fit a list either.
        if (std::string(text) != "[1, 2]") {
            EXPECT_FALSE(Json::Read(Json::Document::Parse(text, "[Test] doc"), list));
        }
    }
    EXPECT_TRUE(h.Log().Lines().empty());
}

TEST(JsonReader, ValuesReadExactly) {
    auto doc = Json::Document::Parse(R"({"i": -3, "u": 18446744073709551615, "f": 3.0, "x": 2.5, "t": "é", "b": false, "n": null, "e": 1e3})", "[Test] doc");
    Json::Value r = doc.Root();
    EXPECT_EQ(r["i"].Int64(), -3);
    // 2^64 - 1 fits only the unsigned type. The signed reading comes back empty instead of
    // wrapping to -1.
    EXPECT_EQ(r["u"].Int64(), std::nullopt);
    EXPECT_EQ(r["u"].UInt64(), 18446744073709551615u);
    EXPECT_EQ(r["f"].Int64(), 3) << "a whole number written with a fraction";
    EXPECT_EQ(r["e"].Int64(), 1000);
    // Whether a number counts as whole depends on its value, not its spelling: 3.0 and 1e3 pass,
    // while 2.5 gives nothing instead of being rounded.
    EXPECT_EQ(r["x"].Int64(), std::nullopt);
    EXPECT_EQ(r["x"].Number(), 2.5);
    EXPECT_EQ(r["t"].Text(), "é");
    EXPECT_EQ(r["b"].Boolean(), false);
    EXPECT_TRUE(r["n"].IsNull());
    // A missing value can be asked again by name or by index and answers with another missing
    // value, so a chain of lookups needs no check in between.
    EXPECT_TRUE(r["missing"]["deeper"][3].IsMissing());
    EXPECT_EQ(r["t"].Number(), std::nullopt);
    // Members come out sorted by name, not in the order of the text, and 1e3 is written as 1000.0:
    // it stays a floating-point number.
    EXPECT_EQ(r.Dump(), R"({"b":false,"e":1000.0,"f":3.0,"i":-3,"n":null,"t":"é","u":18446744073709551615,"x":2.5})");
}

TEST(JsonReader, UnknownMembersAreWarnedAboutOnlyWhenAsked) {
    Testing::Harness h;
    auto doc = Json::Document::Parse(R"({"frequency": 3, "frequncy": 4})", "[Test] settings");
    Json::Reading reading("[Test] settings");
    // Built by hand instead of through Json::Read. The last argument is the path put in front of
    // member names in warnings, hence 'banner.frequncy' below.
    Json::ObjectReader r(doc.Root(), reading, "banner");
    int frequency = 0;
    r.Field("frequency", frequency);
    EXPECT_TRUE(h.Log().Lines().empty());
    // Has to come after the Field calls, because those tell the reader which names are known;
    // called earlier, it would report "frequency" as well.
    r.WarnUnknownMembers();
    EXPECT_EQ(frequency, 3);
    ASSERT_EQ(h.Log().Lines().size(), 1u);
    EXPECT_EQ(h.Log().Lines()[0].text, "[Test] settings key 'banner.frequncy' is unknown; ignored");
}

}  // namespace
