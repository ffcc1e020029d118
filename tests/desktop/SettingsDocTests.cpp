// docs/settings.md lists every key the code reads, in the section where a reader looks for it,
// and its examples are what the game reads without a warning.
//
// The keys are found in two ways. In the sources (comments aside): the members the
// bounded reader's records ask for (`.Field("key"`, `.Required`, `.Enum`, `.Object`, `.Get`), lookups
// `["key"]` in files that read outside JSON, helpers handed the reader and a key (`Address(r,
// "key"`), the SDK stand-ins' behaviour and account keys
// (`Sdk::BehaviourText("section", "key"`, `Sdk::AccountText(...)`) and the managers' sections
// (`ApplyManagerSettings("Class"`). At run time: every remote key the whole app asks for while a
// bot plays (remote keys are often held in variables).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "game/menu/MenuButtonSettings.h"
#include "parental/ParentalSettings.h"
#include "platform/device/DeviceEvents.h"
#include "platform/device/DeviceSettingsFile.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/SettingsFile.h"
#include "platform/json/JsonDocument.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/RemoteConfig.h"
#include "scenes/ManagerSettings.h"
#include "scenes/Scenes.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

const fs::path SOURCE = BALLOONS_SOURCE_DIR;
const char* DOC = "docs/settings.md";
// The page's sections, by the start of their "## " heading.
const char* SETTINGS = "## The settings file";
const char* SDK = "## SDK behaviour";
const char* REMOTE = "## Remote configuration";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text of a source file with its comments blanked and its string literals kept, line breaks
// in place (so that positions give line numbers).
std::string WithoutComments(const std::string& s) {
    std::string out = s;
    size_t i = 0;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            size_t end = s.find('\n', i);
            if (end == std::string::npos) end = s.size();
            blank(i, end);
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            end = end == std::string::npos ? s.size() : end + 2;
            blank(i, end);
            i = end;
        } else if (s.compare(i, 2, "R\"") == 0) {
            size_t open = s.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            size_t end = s.find(close, open);
            i = end == std::string::npos ? s.size() : end + close.size();
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i++];
            while (i < s.size() && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

struct Read {
    std::string key;     // as the page must show it, in backticks
    const char* section; // nullptr: anywhere on the page
    std::string where;   // file:line
    std::string how;     // the call that reads it
};

bool ReadsOutsideJson(const std::string& text) {
    return text.find("platform/json/") != std::string::npos || text.find("platform/device/SettingsFile.h") != std::string::npos;
}

std::vector<Read> KeysInSources() {
    const std::regex member(R"re(\.\s*(Field|Required|Enum|Object|Get)\s*\(\s*"([A-Za-z_][A-Za-z0-9_]*)")re");
    const std::regex lookup(R"re(\[\s*"([A-Za-z_][A-Za-z0-9_]*)"\s*\])re");
    // The section may be a constant of the file (SECTION); the key is then listed alone.
    const std::regex behaviour(R"re(Behaviour(?:Text|Number|Flag)\s*\(\s*(?:"(\w+)"|\w+)\s*,\s*"(\w+)")re");
    const std::regex account(R"re(Account(?:Text|Number)\s*\(\s*(?:"(\w+)"|\w+)\s*,\s*"(\w+)")re");
    const std::regex manager(R"re(ApplyManagerSettings\s*\(\s*"(\w+)")re");
    // A helper handed the reader and the key: Address(r, "URL_BRISORA", ...).
    const std::regex helper(R"re(\w+\s*\(\s*(?:r|reader)\s*,\s*"([A-Za-z_][A-Za-z0-9_]*)")re");
    const std::vector<std::string> skipped = {"tests", "bench", "fuzz", "tools", "assets", "docs", "cmake", "node_modules", "platform/json"};
    std::vector<Read> reads;
    for (auto it = fs::recursive_directory_iterator(SOURCE); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), SOURCE).generic_string();
        if (it->is_directory()) {
            bool skip = relative.rfind("build", 0) == 0 || relative[0] == '.';
            for (const auto& s : skipped) skip = skip || relative == s;
            if (skip) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string original = ReadText(it->path());
        const std::string text = WithoutComments(original);
        auto lineOf = [&](size_t at) { return relative + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')); };
        auto each = [&](const std::regex& re, auto&& add) {
            for (auto m = std::sregex_iterator(text.begin(), text.end(), re); m != std::sregex_iterator(); ++m) add(*m, lineOf(static_cast<size_t>(m->position())));
        };
        each(member, [&](const std::smatch& m, const std::string& at) { reads.push_back({m[2], nullptr, at, "." + m[1].str() + "(\"" + m[2].str() + "\""}); });
        each(helper, [&](const std::smatch& m, const std::string& at) { reads.push_back({m[1], nullptr, at, m.str()}); });
        if (ReadsOutsideJson(original))
            each(lookup, [&](const std::smatch& m, const std::string& at) { reads.push_back({m[1], nullptr, at, "[\"" + m[1].str() + "\"]"}); });
        each(behaviour, [&](const std::smatch& m, const std::string& at) {
            if (m[1].matched) reads.push_back({m[1], SDK, at, m.str()});
            reads.push_back({m[2], SDK, at, m.str()});
        });
        each(account, [&](const std::smatch& m, const std::string& at) {
            if (m[1].matched) reads.push_back({m[1], SETTINGS, at, m.str()});
            reads.push_back({m[2], SETTINGS, at, m.str()});
        });
        each(manager, [&](const std::smatch& m, const std::string& at) { reads.push_back({m[1], SETTINGS, at, m.str()}); });
    }
    return reads;
}

// The page's text under the heading that starts with `heading`, up to the next "## ".
std::string Section(const std::string& doc, const char* heading) {
    size_t start = doc.find(std::string("\n") + heading);
    if (start == std::string::npos) return "";
    size_t end = doc.find("\n## ", start + 1);
    return doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Listed(const std::string& key) { return "`" + key + "`"; }

// The ```json blocks of a text, in order.
std::vector<std::string> JsonBlocks(const std::string& text) {
    std::vector<std::string> blocks;
    for (size_t at = text.find("```json\n"); at != std::string::npos; at = text.find("```json\n", at)) {
        size_t end = text.find("\n```", at);
        if (end == std::string::npos) break;
        blocks.push_back(text.substr(at + 8, end - at - 8));
        at = end;
    }
    return blocks;
}

int Warnings(const Testing::LogCapture& log) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogLine& l) { return l.level >= LogLevel::Warning; }));
}

}  // namespace

TEST(SettingsDoc, ListsEveryKeyTheSourcesRead) {
    const std::string doc = ReadText(SOURCE / DOC);
    ASSERT_FALSE(doc.empty()) << DOC << " is missing";
    for (const char* heading : {SETTINGS, SDK, REMOTE}) ASSERT_FALSE(Section(doc, heading).empty()) << DOC << " has no section \"" << heading << "\"";
    const std::vector<Read> reads = KeysInSources();
    // The readers this page documents today, so that a change in how they are written cannot
    // quietly empty the search.
    for (const char* known : {"internetReachability", "m_adNetworksChoosen", "remoteConfigUrl", "fetchSeconds", "AdsManager", "managers", "kiosk", "id",
                              "defaultValue", "URL_BRISORA", "adsAllowed"})
        EXPECT_TRUE(std::any_of(reads.begin(), reads.end(), [&](const Read& r) { return r.key == known; })) << "the search found no read of " << known;
    for (const Read& r : reads) {
        const std::string where = r.section ? Section(doc, r.section) : doc;
        EXPECT_NE(where.find(Listed(r.key)), std::string::npos)
            << DOC << " does not list " << Listed(r.key) << ", read by " << r.how << " in " << r.where << "; add a row for it"
            << (r.section ? std::string(" under \"") + r.section + "\"" : std::string(" in the section of the document it belongs to"));
    }
}

TEST(SettingsDoc, ListsEveryRemoteKeyTheAppReadsWhileABotPlays) {
    const std::string remote = Section(ReadText(SOURCE / DOC), REMOTE);
    ASSERT_FALSE(remote.empty());
    Testing::Harness h;
    const LaunchOptions saved = LaunchOptions::Current();
    const char* tmp = std::getenv("BALLOONS_TEST_TMP");
    const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "settings-doc-run";
    fs::remove_all(dir);
    LaunchOptions::Current() = LaunchOptions{};
    LaunchOptions::Current().dataDir = dir.string();
    LaunchOptions::Current().autoplay = true;
    PlayerPrefs::Open(dir.string());
    RegisterAllScenes();
    SceneManager::LoadScene(0);
    // Start-up, the menu, a round of the main game and back to the menu.
    h.RunSeconds(100);
    const std::set<std::string> keys = Firebase::RemoteConfig::GetInstance()->KeysRead();
    EXPECT_TRUE(h.Log().Contains("SCENE NAME: 03_Main")) << "the bot did not reach a game";
    EXPECT_TRUE(keys.count("games_settings")) << "the menu's remote key was not read";
    for (const std::string& key : keys)
        EXPECT_NE(remote.find(Listed(key)), std::string::npos)
            << DOC << " does not list the remote key " << Listed(key) << " (asked for through RemoteConfig::GetString while the app ran); add a row for it under \""
            << REMOTE << "\"";
    World::Reset();
    PlayerPrefs::Close();
    LaunchOptions::Current() = saved;
}

TEST(SettingsDoc, ExamplesAreReadWithoutAWarning) {
    const std::string doc = ReadText(SOURCE / DOC);
    for (const std::string& block : JsonBlocks(doc)) EXPECT_TRUE(Json::Document::Parse(block, "example").ok()) << "not valid JSON:\n" << block;

    Testing::Harness h;
    const LaunchOptions saved = LaunchOptions::Current();
    const std::vector<std::string> settings = JsonBlocks(Section(doc, SETTINGS));
    ASSERT_EQ(settings.size(), 1u);
    const char* tmp = std::getenv("BALLOONS_TEST_TMP");
    const fs::path file = fs::path(tmp ? tmp : "/tmp") / "settings-doc-example.json";
    std::ofstream(file) << settings[0];
    LaunchOptions::Current().settingsFile = file.string();
    SettingsFile::Reset();
    Sdk::ResetAll();
    auto root = SettingsFile::Current();
    EXPECT_TRUE(ApplyDeviceSettingsFile(file.string()));
    EXPECT_EQ(ReadKioskSetting(root->Root(), SettingsFile::Subject()), true);
    EXPECT_EQ(ReadDeviceEvents(root->Root(), SettingsFile::Subject()).size(), 2u);
    Quillfen::AdsManagerSettings ads;
    EXPECT_TRUE(ApplyManagerSettings("AdsManager", ads));
    EXPECT_TRUE(ads.m_testAds);
    EXPECT_EQ(ads.adsConfiguration.TimeNoAds, 60);
    Quillfen::GateRestSettings rest;
    EXPECT_TRUE(ApplyManagerSettings("AgeVerification", rest));
    EXPECT_EQ(rest.firstRestSeconds, 10);
    EXPECT_EQ(Sdk::AccountText("firebase", "remoteConfigUrl"), "https://example.com/remote-config.json");

    const std::vector<std::string> sdk = JsonBlocks(Section(doc, SDK));
    ASSERT_EQ(sdk.size(), 1u);
    Sdk::SetBehaviourJson(sdk[0]);
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "failure_error");
    EXPECT_EQ(Sdk::BehaviourText("singular", "start", ""), "ok");
    EXPECT_EQ(Warnings(h.Log()), 0) << "the examples gave warnings";

    // The remote examples, flat and template, hold the same values, and the menu reads them.
    const std::vector<std::string> remote = JsonBlocks(Section(doc, REMOTE));
    ASSERT_EQ(remote.size(), 2u);
    std::map<std::string, std::string> flat, fromTemplate;
    std::string error;
    ASSERT_TRUE(Firebase::RemoteConfig::ParseValues(remote[0], "flat example", flat, error)) << error;
    ASSERT_TRUE(Firebase::RemoteConfig::ParseValues(remote[1], "template example", fromTemplate, error)) << error;
    EXPECT_EQ(flat, fromTemplate);
    std::vector<MenuButtonSettings> buttons;
    EXPECT_TRUE(ParseMenuButtonSettings(flat["games_settings"], buttons));
    EXPECT_EQ(buttons.size(), 3u);
    EXPECT_EQ(Warnings(h.Log()), 0) << "the remote examples gave warnings";

    Sdk::ResetAll();
    SettingsFile::Reset();
    LaunchOptions::Current() = saved;
}
