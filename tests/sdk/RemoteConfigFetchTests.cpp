// Fetch-and-activate of the remote configuration stand-in: its sources and outcomes.
#include "platform/core/MainThreadDispatcher.h"
#include "platform/net/HttpGet.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/RemoteConfig.h"
#include "tests/sdk/StandInFixture.h"
#include "tests/sdk/TestServer.h"

using namespace Engine;
using Engine::Firebase::FetchFailureReason;
using Engine::Firebase::LastFetchStatus;
using Engine::Firebase::RemoteConfig;

namespace {

// Every test starts from a defaults file with the keys AdSettings and popups. The values name
// their source, so a read such as "default-ads" or "from-file" shows which layer answered.
class RemoteConfigTest : public Testing::StandInTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the defaults file is written below the
        // fixture's folder.
        StandInTest::SetUp();
        WriteFile(dir / "resources" / "RemoteConfigDefaults.json", R"({"AdSettings": "default-ads", "popups": "default-popups"})");
    }
    // Fetches once and steps until the answer; false when it never came.
    bool Fetch(bool& activated) {
        auto f = RemoteConfig::GetInstance()->FetchAndActivate();
        bool done = RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }, 5);
        // The caller's variable keeps its old value when no answer came, so the returned bool must
        // be checked before it is used.
        if (done) activated = *f.result();
        return done;
    }
    void UseUrl(const std::string& url, double timeout = 0.4) {
        // Building the text with the JSON library escapes whatever the address contains. The short
        // default time-out lets a fetch from /slow fail quickly.
        Sdk::SetAccountsJson(nlohmann::json{{"firebase", {{"remoteConfigUrl", url}, {"remoteConfigTimeoutSeconds", timeout}}}}.dump());
    }
};

TEST_F(RemoteConfigTest, DefaultsAreActiveBeforeAnyFetchAndMissingKeysReadEmpty) {
    auto* rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc->GetString("AdSettings"), "default-ads");
    // A key that is in no source reads as empty text; it is not an error.
    EXPECT_EQ(rc->GetString("no_such_key"), "");
    EXPECT_EQ(rc->GetInfo().last_fetch_status, LastFetchStatus::Pending);
}

TEST_F(RemoteConfigTest, ConfiguredOutcomes) {
    struct Case {
        const char* fetch;
        LastFetchStatus status;
        FetchFailureReason reason;
        bool activated;
    };
    // The reason counts only in the failure rows; Error in the success and pending rows just fills
    // the field and is not compared.
    const Case cases[] = {
        {"success", LastFetchStatus::Success, FetchFailureReason::Error, true},
        {"failure_invalid", LastFetchStatus::Failure, FetchFailureReason::Invalid, false},
        {"failure_throttled", LastFetchStatus::Failure, FetchFailureReason::Throttled, false},
        {"failure_error", LastFetchStatus::Failure, FetchFailureReason::Error, false},
        {"pending", LastFetchStatus::Pending, FetchFailureReason::Error, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fetch);
        Sdk::ResetAll();
        Sdk::SetBehaviourJson(nlohmann::json{{"firebase", {{"fetch", c.fetch}, {"fetchSeconds", 0.05}}}}.dump());
        auto f = RemoteConfig::GetInstance()->FetchAndActivate();
        // The future must still be open right after the call, even with a delay of only 0.05 s.
        EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending) << "answers on a later frame";
        ASSERT_TRUE(RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }, 2));
        EXPECT_EQ(*f.result(), c.activated);
        const auto& info = RemoteConfig::GetInstance()->GetInfo();
        // A complete future does not by itself mean a successful fetch: the "pending" case
        // completes with false and leaves the status at Pending.
        EXPECT_EQ(info.last_fetch_status, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(info.last_fetch_failure_reason, c.reason);
        }
        // These cases name no file or address, so even a success brings no new values and the
        // defaults remain.
        EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
    }
}

// Differs from the "pending" outcome above: there the future completes, here it stays open for
// good.
TEST_F(RemoteConfigTest, NeverCompletesWhenConfiguredSo) {
    Sdk::SetBehaviourJson(R"({"firebase": {"fetch": "never"}})");
    auto f = RemoteConfig::GetInstance()->FetchAndActivate();
    h.RunSeconds(3);
    EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending);
}

TEST_F(RemoteConfigTest, RemoteConfigFileReplacesTheDefaults) {
    WriteFile(dir / "rc.json", R"({"AdSettings": "from-file", "count": 3, "on": false, "nested": {"a": [1, 2]}})");
    // The file is named through the launch options, while an address comes from the account
    // settings and a forced outcome from the behaviour settings.
    LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
    bool activated = false;
    ASSERT_TRUE(Fetch(activated));
    EXPECT_TRUE(activated);
    auto* rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc->GetString("AdSettings"), "from-file");
    // The file is laid over the defaults key by key; popups is not in it and keeps its default.
    EXPECT_EQ(rc->GetString("popups"), "default-popups");
    // Values that are not text read as their JSON text, so 3 gives "3" and false gives "false".
    EXPECT_EQ(rc->GetString("count"), "3");
    EXPECT_EQ(rc->GetString("on"), "false");
    // Both sides are parsed before comparing, so the spacing of the nested text does not matter.
    EXPECT_EQ(nlohmann::json::parse(rc->GetString("nested")), nlohmann::json::parse(R"({"a": [1, 2]})"));
}

TEST_F(RemoteConfigTest, UnusableFileLogsOneErrorAndKeepsTheDefaults) {
    // The three are JSON that breaks off, valid JSON whose root is a list instead of an object,
    // and an empty file.
    const char* bad[] = {"{\"AdSettings\": ", "[1, 2]", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Sdk::ResetAll();
        WriteFile(dir / "rc.json", text);
        LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
        // Cleared after the set-up, so the count below covers only what the fetch logs.
        h.Log().Clear();
        bool activated = false;
        // An unusable file still has to complete the future, or callers would wait forever.
        ASSERT_TRUE(Fetch(activated));
        EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
        int errors = 0;
        // A bool adds 0 or 1, so this counts the error lines and lets lines of other levels pass.
        for (auto& l : h.Log().Lines()) errors += l.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(h.Log().Contains("the defaults stay active"));
    }
}

// Hostile documents never take the app down: the good keys stay, with one clear line each.
TEST_F(RemoteConfigTest, HostileFilesKeepTheGoodKeysWithOneLine) {
    // With 100000 levels, code that calls itself once per level can run out of stack, both while
    // parsing and while freeing the result.
    const std::string deep(100000, '[');
    const std::string deepEnd(100000, ']');
    std::string deepObjects;
    // Each round opens one object under the key "a", and the same number of closing braces
    // follows, so the document is valid and only its depth is at fault.
    for (int i = 0; i < 100000; ++i) deepObjects += R"({"a":)";
    deepObjects += "1" + std::string(100000, '}');
    struct Case {
        std::string name;
        std::string text;      // the file's text (the 20 MB file and the folder are made below)
        const char* good;      // value of "good" afterwards (the defaults have none)
        const char* line;      // the one line expected
        LogLevel level;
    };
    // A bad key costs only itself, but a file that is too large is refused whole: the 20 MB file
    // does hold "good": "kept" and must still read empty. In the deep objects everything hangs
    // below 'a', so no key is left.
    const std::vector<Case> cases = {
        {"null among good keys", R"({"good": "kept", "AdSettings": null, "more": 3})", "kept", "key 'AdSettings' has the wrong type (null); skipped",
         LogLevel::Warning},
        {"deep list in one key", R"({"good": "kept", "deep": )" + deep + deepEnd + "}", "kept", "key 'deep' is nested deeper than 64 levels; skipped",
         LogLevel::Warning},
        {"deep objects from the root", deepObjects, "", "key 'a' is nested deeper than 64 levels; skipped", LogLevel::Warning},
        {"20 MB", "", "", "is unusable (larger than 16 MB); the defaults stay active", LogLevel::Error},
        {"a folder", "", "", "(a directory, not a file); the defaults stay active", LogLevel::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::ResetAll();
        auto file = dir / "rc.json";
        // The same path is a file in some cases and a folder in another, so whatever is there goes
        // first, with its contents.
        std::filesystem::remove_all(file);
        if (c.name == "20 MB") {
            WriteFile(file, R"({"good": "kept"})");
            // 20u << 20 is 20971520 bytes, which is over the 16 MB limit. Growing the file this
            // way avoids building that much text in memory.
            std::filesystem::resize_file(file, 20u << 20);
        } else if (c.name == "a folder") {
            std::filesystem::create_directories(file);
        } else {
            WriteFile(file, c.text);
        }
        LaunchOptions::Current().remoteConfigFile = file.string();
        h.Log().Clear();
        bool activated = false;
        ASSERT_TRUE(Fetch(activated));
        auto* rc = RemoteConfig::GetInstance();
        EXPECT_EQ(rc->GetString("good"), c.good);
        EXPECT_EQ(rc->GetString("AdSettings"), "default-ads");
        EXPECT_EQ(rc->GetString("popups"), "default-popups");
        // Exactly one line for each document, however deep or large it is. ASSERT, because the
        // checks below read the first entry.
        ASSERT_EQ(h.Log().Lines().size(), 1u) << ::testing::PrintToString(h.Log().Texts());
        EXPECT_EQ(h.Log().Lines()[0].level, c.level);
        EXPECT_NE(h.Log().Lines()[0].text.find(c.line), std::string::npos) << h.Log().Lines()[0].text;
    }
}

// A null does not erase a default. The key is skipped and keeps "default-ads", the two other keys
// are taken, and the fetch still counts as activated.
TEST_F(RemoteConfigTest, NullAmongGoodKeysKeepsTheOthers) {
    WriteFile(dir / "rc.json", R"({"AdSettings": null, "popups": "mine", "count": 3})");
    LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
    bool activated = false;
    ASSERT_TRUE(Fetch(activated));
    EXPECT_TRUE(activated);
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("popups"), "mine");
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("count"), "3");
}

TEST_F(RemoteConfigTest, UrlAnswers) {
    Testing::TestServer server;
    struct Case {
        const char* path;
        LastFetchStatus status;
        const char* adSettings;
        const char* logPart;
        // The size cap, not the time-out, must end the huge answer, also on a slow machine.
        double timeout = 0.4;
    };
    // The status tells how the transfer went, not whether the document was usable. /broken arrives
    // whole and is a Success although the defaults stay, and /deep loses only its deep key.
    // /error, /slow and /huge fail as transfers.
    const Case cases[] = {
        {"/good", LastFetchStatus::Success, "{\"timeNoAds\": 30}", ""},
        {"/broken", LastFetchStatus::Success, "default-ads", "is unusable (not valid JSON)"},
        {"/error", LastFetchStatus::Failure, "default-ads", "HTTP status 503"},
        {"/slow", LastFetchStatus::Failure, "default-ads", "timed out"},
        {"/deep", LastFetchStatus::Success, "remote-ads", "key 'deep' is nested deeper than 64 levels; skipped"},
        {"/huge", LastFetchStatus::Failure, "default-ads", "the answer is larger than 16 MB", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Sdk::ResetAll();
        UseUrl(server.Url(c.path), c.timeout);
        // Reset, settings and clearing come in this order, so the log holds only lines of this
        // fetch.
        h.Log().Clear();
        bool activated = false;
        ASSERT_TRUE(Fetch(activated));
        auto* rc = RemoteConfig::GetInstance();
        EXPECT_EQ(rc->GetInfo().last_fetch_status, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(rc->GetInfo().last_fetch_failure_reason, FetchFailureReason::Error);
        }
        EXPECT_EQ(rc->GetString("AdSettings"), c.adSettings);
        // An empty logPart means that the case expects no particular line.
        if (*c.logPart) {
            EXPECT_TRUE(h.Log().Contains(c.logPart));
        }
    }
}

TEST_F(RemoteConfigTest, GoodUrlAnswerKeepsDefaultsOfKeysItLacks) {
    Testing::TestServer server;
    UseUrl(server.Url("/good"));
    bool activated = false;
    ASSERT_TRUE(Fetch(activated));
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("popups"), "default-popups");
    // The defaults have no key named flag, so this value can only come from the server, and its
    // JSON true reads as text.
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("flag"), "true");
}

// A time-out of 0.0001 s used to mean none at all (the fetch then hung on a silent server) and
// 1e300 overflowed: both are kept within bounds, with a warning.
TEST_F(RemoteConfigTest, TimeOutsOutOfBoundsAreClamped) {
    Testing::TestServer server;
    UseUrl(server.Url("/slow"), 0.0001);
    // Starts as true so that the false expected below must have been written by the fetch.
    bool activated = true;
    ASSERT_TRUE(Fetch(activated));
    EXPECT_FALSE(activated);
    EXPECT_TRUE(h.Log().Contains("the time-out 0.0001 s is outside 0.01 to 60 s; using 0.01 s"));
    // After the warning the fetch really runs with 0.01 s and ends by time-out, where the /slow
    // answer takes 3 s.
    EXPECT_TRUE(h.Log().Contains("timed out"));

    Sdk::ResetAll();
    UseUrl(server.Url("/good"), 1e300);
    // The bound of 60 s is not waited out, because /good answers well before it.
    ASSERT_TRUE(Fetch(activated));
    EXPECT_TRUE(activated);
    EXPECT_TRUE(h.Log().Contains("the time-out 1e+300 s is outside 0.01 to 60 s; using 60 s"));
}

// Resetting the stand-in (and quitting) stops the fetch in flight: it is never answered.
TEST_F(RemoteConfigTest, AFetchInFlightIsStoppedByAReset) {
    Testing::TestServer server;
    // 30 s is longer than the server takes, so a time-out cannot be what ends this transfer.
    UseUrl(server.Url("/slow"), 30);
    auto f = RemoteConfig::GetInstance()->FetchAndActivate();
    h.Step();
    Sdk::ResetAll();
    Net::WaitForRequests();  // the server would answer after 3 s; a stopped transfer posts nothing
    // Counts the queue without running it: a late answer would sit here, waiting for the main
    // thread.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending);
}

TEST_F(RemoteConfigTest, UrlThatIsNotHttpIsRefused) {
    // The file is a valid configuration with a value of its own, so reading it by mistake would
    // show in AdSettings.
    WriteFile(dir / "secret.json", R"({"AdSettings": "read-from-disk"})");
    UseUrl("file://" + (dir / "secret.json").string());
    bool activated = false;
    // A refused address also has to complete the future instead of leaving the caller waiting.
    ASSERT_TRUE(Fetch(activated));
    EXPECT_TRUE(h.Log().Contains("refused the remote configuration URL"));
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
}

TEST_F(RemoteConfigTest, CallersDuringAFetchShareItsAnswer) {
    Sdk::SetBehaviourJson(R"({"firebase": {"fetchSeconds": 0.2}})");
    auto a = RemoteConfig::GetInstance()->FetchAndActivate();
    // The second call comes before any frame has run, while the 0.2 s fetch is open. Only the
    // first future is waited for, and the second must be complete by then as well.
    auto b = RemoteConfig::GetInstance()->FetchAndActivate();
    ASSERT_TRUE(RunUntil([&] { return a.status() == Sdk::FutureStatus::Complete; }));
    EXPECT_EQ(b.status(), Sdk::FutureStatus::Complete);
}

}  // namespace
