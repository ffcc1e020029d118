// Remote configuration in the console's exported template form: what is read, what is skipped
// and said, and that the game's flat defaults and their template give the same values.
#include <algorithm>
#include <map>
#include <string>

#include "platform/json/JsonDocument.h"
#include "platform/sdk/firebase/RemoteConfig.h"
#include "platform/sdk/firebase/RemoteConfigTemplate.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;
using Engine::Firebase::RemoteConfig;
using Values = std::map<std::string, std::string>;

namespace {

// Returns the values ParseValues put in the map even when it reports failure, and drops the error
// text. A caller that must tell a refused text from one with no values passes `usable`. The source
// name rc.json is what the log lines expected below begin with.
Values Parse(const std::string& text, bool* usable = nullptr) {
    Values out;
    std::string error;
    bool ok = RemoteConfig::ParseValues(text, "rc.json", out, error);
    if (usable) *usable = ok;
    return out;
}

// Three parameters at the top level and two in the group Ads make the five that the log line
// counts. CollapsibleSettings carries no value, only the request for the in-app default, so four
// values come out. The conditional values differ from the defaults on purpose: picking one up
// would change a result. The fetch test at the end uses this text too.
constexpr const char* EXPORTED = R"({
  "conditions": [{"name": "tablets", "expression": "device.os == 'android'", "tagColor": "BLUE"}],
  "parameters": {
    "games_settings": {"defaultValue": {"value": "[{\"id\":\"frutas\",\"hidden\":true}]"}, "valueType": "JSON",
                       "conditionalValues": {"tablets": {"value": "[]"}}},
    "welcome": {"defaultValue": {"value": "hola"}, "description": "shown once", "valueType": "STRING"},
    "CollapsibleSettings": {"defaultValue": {"useInAppDefault": true}, "valueType": "JSON"}
  },
  "parameterGroups": {
    "Ads": {"description": "ad timing", "parameters": {
      "AdSettings": {"defaultValue": {"value": "{\"timeBetweenAds\":30}"}, "valueType": "JSON",
                     "conditionalValues": {"tablets": {"value": "{}"}}},
      "show_banner": {"defaultValue": {"value": "true"}, "valueType": "BOOLEAN"}}}
  },
  "version": {"versionNumber": "42", "updateOrigin": "CONSOLE"}
})";

}  // namespace

TEST(RemoteConfigTemplate, DefaultValuesOfEveryParameterAndGroupWithOneLineForTheConditions) {
    Testing::LogCapture log;
    bool usable = false;
    Values values = Parse(EXPORTED, &usable);
    ASSERT_TRUE(usable);
    // Each value is one JSON string, so its inner quotes arrive unescaped. CollapsibleSettings
    // must be absent from the map, not present with an empty text, or it would hide the game's
    // default.
    EXPECT_EQ(values, (Values{{"games_settings", R"([{"id":"frutas","hidden":true}])"},
                              {"welcome", "hola"},
                              {"AdSettings", R"({"timeBetweenAds":30})"},
                              {"show_banner", "true"}}));
    // The whole log is compared, so an extra line for the conditions, the version or a description
    // fails the test as well.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[RemoteConfig] rc.json is a remote-configuration template: 5 parameters; the game's own default stays for CollapsibleSettings",
                               "[RemoteConfig] rc.json: conditional values are not evaluated here; the default value is used for games_settings, AdSettings"}));
}

TEST(RemoteConfigTemplate, EntriesThatDoNotFitAreSkippedByNameAndTheRestKept) {
    Testing::LogCapture log;
    // A template holds its values as strings, so the bare 30 is refused here, though a flat source
    // may give a number. The group list is an empty array where an object belongs, and is reported
    // even though it holds nothing.
    Values values = Parse(R"({"parameters": {
        "number": {"defaultValue": {"value": 30}},
        "empty": {"defaultValue": {}},
        "text": "not a parameter",
        "kept": {"defaultValue": {"value": "yes"}}},
      "parameterGroups": []})");
    EXPECT_EQ(values, (Values{{"kept", "yes"}}));
    for (const char* expected : {"key 'parameters.number.defaultValue.value' has the wrong type", "key 'parameters.empty.defaultValue' has neither a value",
                                 "key 'parameters.text' has the wrong type", "key 'parameterGroups' has the wrong type"})
        EXPECT_TRUE(log.Contains(expected)) << expected;
    // One warning for each, and nothing else.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogLine& l) { return l.level == LogLevel::Warning; }), 4);
    EXPECT_EQ(log.Count("[RemoteConfig] rc.json key"), 4);
}

TEST(RemoteConfigTemplate, OnlyATemplatesOwnMembersMakeATemplate) {
    struct Case {
        const char* text;
        Values expected;
    };
    // The first text is read as a template because its parameter has the template's shape. In the
    // last, "version" is also a template member, but "parameters" is plain text, so both stay
    // ordinary keys and the number 3 is kept as "3".
    const Case cases[] = {
        {R"({"parameters": {"a": {"defaultValue": {"value": "1"}}}})", {{"a", "1"}}},
        // A flat source may hold a key named "parameters" among others: its value is kept as text.
        {R"({"parameters": {"a": 1}, "b": "2"})", {{"parameters", R"({"a":1})"}, {"b", "2"}}},
        {R"({"parameters": "plain", "version": 3})", {{"parameters", "plain"}, {"version", "3"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

TEST(RemoteConfigTemplate, TheTemplateOfAFlatSourceReadsAsTheFlatSourceDoes) {
    const std::string flat = R"({"text": "Añadir ✓ \"quoted\"", "int": 12, "float": 1.5, "big": 12345678901234, "yes": true,
        "object": {"b": [1, 2, {"c": null}], "a": "x"}, "list": [], "nothing": null})";
    Json::Document doc = Json::Document::Parse(flat, "flat");
    ASSERT_TRUE(doc.ok());
    const std::string exported = Firebase::RemoteConfigTemplateOf(doc.Root());
    Values fromFlat = Parse(flat), fromTemplate = Parse(exported);
    EXPECT_EQ(fromTemplate, fromFlat) << exported;
    // Equal maps alone would also pass if both were empty. Eight members less the null one leave
    // seven.
    EXPECT_EQ(fromFlat.size(), 7u);  // null is no remote value in either form
    // Parse returns no value types, so the exported text is read again as plain JSON to check
    // them.
    Json::Document back = Json::Document::Parse(exported, "template");
    EXPECT_EQ(back.Root()["parameters"]["object"]["valueType"].Text(), "JSON");
    EXPECT_EQ(back.Root()["parameters"]["yes"]["valueType"].Text(), "BOOLEAN");
    EXPECT_EQ(back.Root()["parameters"]["float"]["valueType"].Text(), "NUMBER");
    EXPECT_EQ(back.Root()["parameters"]["text"]["valueType"].Text(), "STRING");
}

namespace {
class RemoteTemplateFetch : public Testing::StandInTest {};
}  // namespace

TEST_F(RemoteTemplateFetch, ATemplateGivenAsTheRemoteConfigFileReplacesTheDefaultsKeyByKey) {
    WriteFile(dir / "resources" / "RemoteConfigDefaults.json", R"({"CollapsibleSettings": "packaged", "welcome": "hello"})");
    WriteFile(dir / "exported.json", EXPORTED);
    LaunchOptions::Current().remoteConfigFile = (dir / "exported.json").string();
    auto* rc = RemoteConfig::GetInstance();
    auto f = rc->FetchAndActivate();
    // The fetch finishes while the test keeps running, not inside the call. The assertion ends the
    // test on a timeout, before the next line dereferences the result.
    ASSERT_TRUE(RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }, 5));
    EXPECT_TRUE(*f.result());
    EXPECT_EQ(rc->GetString("welcome"), "hola");
    EXPECT_EQ(rc->GetString("CollapsibleSettings"), "packaged");  // asked for the in-app default
    // The packaged defaults have no AdSettings, so this value can only come from the template's
    // group, with its conditional {} left aside.
    EXPECT_EQ(rc->GetString("AdSettings"), R"({"timeBetweenAds":30})");
}
