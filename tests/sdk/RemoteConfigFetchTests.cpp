// Fetch-and-activate of the remote configuration stand-in: its sources and outcomes.
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/RemoteConfig.h"
#include "tests/sdk/StandInFixture.h"
#include "tests/sdk/TestServer.h"

using namespace Engine;
using Engine::Firebase::FetchFailureReason;
using Engine::Firebase::LastFetchStatus;
using Engine::Firebase::RemoteConfig;

namespace {

class RemoteConfigTest : public Testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        WriteFile(dir / "resources" / "RemoteConfigDefaults.json", R"({"AdSettings": "default-ads", "popups": "default-popups"})");
    }
    // Fetches once and steps until the answer; false when it never came.
    bool Fetch(bool& activated) {
        auto f = RemoteConfig::GetInstance()->FetchAndActivate();
        bool done = RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }, 5);
        if (done) activated = *f.result();
        return done;
    }
    void UseUrl(const std::string& url, double timeout = 0.4) {
        Sdk::SetAccountsJson(nlohmann::json{{"firebase", {{"remoteConfigUrl", url}, {"remoteConfigTimeoutSeconds", timeout}}}}.dump());
    }
};

TEST_F(RemoteConfigTest, DefaultsAreActiveBeforeAnyFetchAndMissingKeysReadEmpty) {
    auto* rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc->GetString("AdSettings"), "default-ads");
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
        EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending) << "answers on a later frame";
        ASSERT_TRUE(RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }, 2));
        EXPECT_EQ(*f.result(), c.activated);
        const auto& info = RemoteConfig::GetInstance()->GetInfo();
        EXPECT_EQ(info.last_fetch_status, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(info.last_fetch_failure_reason, c.reason);
        }
        EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
    }
}

TEST_F(RemoteConfigTest, NeverCompletesWhenConfiguredSo) {
    Sdk::SetBehaviourJson(R"({"firebase": {"fetch": "never"}})");
    auto f = RemoteConfig::GetInstance()->FetchAndActivate();
    h.RunSeconds(3);
    EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending);
}

TEST_F(RemoteConfigTest, RemoteConfigFileReplacesTheDefaults) {
    WriteFile(dir / "rc.json", R"({"AdSettings": "from-file", "count": 3, "on": false, "nested": {"a": [1, 2]}})");
    LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
    bool activated = false;
    ASSERT_TRUE(Fetch(activated));
    EXPECT_TRUE(activated);
    auto* rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc->GetString("AdSettings"), "from-file");
    EXPECT_EQ(rc->GetString("popups"), "default-popups");
    EXPECT_EQ(rc->GetString("count"), "3");
    EXPECT_EQ(rc->GetString("on"), "false");
    EXPECT_EQ(nlohmann::json::parse(rc->GetString("nested")), nlohmann::json::parse(R"({"a": [1, 2]})"));
}

TEST_F(RemoteConfigTest, UnusableFileLogsOneErrorAndKeepsTheDefaults) {
    const char* bad[] = {"{\"AdSettings\": ", "[1, 2]", R"({"AdSettings": null})", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Sdk::ResetAll();
        WriteFile(dir / "rc.json", text);
        LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
        h.Log().Clear();
        bool activated = false;
        ASSERT_TRUE(Fetch(activated));
        EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
        int errors = 0;
        for (auto& l : h.Log().Lines()) errors += l.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(h.Log().Contains("the defaults stay active"));
    }
}

TEST_F(RemoteConfigTest, UrlAnswers) {
    Testing::TestServer server;
    struct Case {
        const char* path;
        LastFetchStatus status;
        const char* adSettings;
        const char* logPart;
    };
    const Case cases[] = {
        {"/good", LastFetchStatus::Success, "{\"timeNoAds\": 30}", ""},
        {"/broken", LastFetchStatus::Success, "default-ads", "is unusable (not valid JSON)"},
        {"/error", LastFetchStatus::Failure, "default-ads", "HTTP status 503"},
        {"/slow", LastFetchStatus::Failure, "default-ads", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Sdk::ResetAll();
        UseUrl(server.Url(c.path));
        h.Log().Clear();
        bool activated = false;
        ASSERT_TRUE(Fetch(activated));
        auto* rc = RemoteConfig::GetInstance();
        EXPECT_EQ(rc->GetInfo().last_fetch_status, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(rc->GetInfo().last_fetch_failure_reason, FetchFailureReason::Error);
        }
        EXPECT_EQ(rc->GetString("AdSettings"), c.adSettings);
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
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("flag"), "true");
}

TEST_F(RemoteConfigTest, UrlThatIsNotHttpIsRefused) {
    WriteFile(dir / "secret.json", R"({"AdSettings": "read-from-disk"})");
    UseUrl("file://" + (dir / "secret.json").string());
    bool activated = false;
    ASSERT_TRUE(Fetch(activated));
    EXPECT_TRUE(h.Log().Contains("refused the remote configuration URL"));
    EXPECT_EQ(RemoteConfig::GetInstance()->GetString("AdSettings"), "default-ads");
}

TEST_F(RemoteConfigTest, CallersDuringAFetchShareItsAnswer) {
    Sdk::SetBehaviourJson(R"({"firebase": {"fetchSeconds": 0.2}})");
    auto a = RemoteConfig::GetInstance()->FetchAndActivate();
    auto b = RemoteConfig::GetInstance()->FetchAndActivate();
    ASSERT_TRUE(RunUntil([&] { return a.status() == Sdk::FutureStatus::Complete; }));
    EXPECT_EQ(b.status(), Sdk::FutureStatus::Complete);
}

}  // namespace
