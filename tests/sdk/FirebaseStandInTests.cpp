// The Firebase stand-in: dependency check, analytics with the service's limits, messaging.
#include <atomic>

#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/Analytics.h"
#include "platform/sdk/firebase/App.h"
#include "platform/sdk/firebase/Messaging.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;
namespace FA = Engine::Firebase::Analytics;

namespace {

using FirebaseStandIn = Testing::StandInTest;

TEST_F(FirebaseStandIn, DependencyCheckAnswersOnALaterFrameWithTheConfiguredStatus) {
    struct Case {
        const char* configured;
        Firebase::DependencyStatus expected;
    };
    const Case cases[] = {
        {nullptr, Firebase::DependencyStatus::Available},
        {"UnavailableMissing", Firebase::DependencyStatus::UnavailableMissing},
        {"UnavailableUpdaterequired", Firebase::DependencyStatus::UnavailableUpdaterequired},
        {"Nonsense", Firebase::DependencyStatus::UnavailableOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured ? c.configured : "(default)");
        Sdk::ResetAll();
        // The null case must not reach the JSON builder, which would make a string from a null
        // pointer; "{}" leaves the setting out instead.
        Sdk::SetBehaviourJson(c.configured ? nlohmann::json{{"firebase", {{"dependencyStatus", c.configured}}}}.dump() : "{}");
        auto f = Firebase::App::CheckAndFixDependenciesAsync();
        // Checked before any frame has run: even a status that is already configured may not be
        // answered within the call itself.
        EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending);
        // ASSERT rather than EXPECT, because the next line reads a result that is there only once
        // the future is complete.
        ASSERT_TRUE(RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }, 2));
        EXPECT_EQ(*f.result(), c.expected);
    }
    EXPECT_STREQ(Firebase::ToString(Firebase::DependencyStatus::UnavailableDisabled), "UnavailableDisabled");
}

TEST_F(FirebaseStandIn, DefaultAppTakesItsIdentifiersFromTheSettings) {
    Sdk::SetAccountsJson(R"({"firebase": {"projectId": "p-1", "appId": "a-2", "apiKey": "k-3"}})");
    auto* app = Firebase::App::DefaultInstance();
    EXPECT_EQ(app->options().projectId, "p-1");
    EXPECT_EQ(app->options().appId, "a-2");
    EXPECT_EQ(app->options().apiKey, "k-3");
    EXPECT_FALSE(h.Log().Contains("k-3"));
}

TEST_F(FirebaseStandIn, EventsAndConsentAreRecorded) {
    FA::LogEvent("plain");
    // The text "7" and the integer 7 sit side by side, so a writer that turned one into the other
    // would be caught.
    FA::LogEvent("typed", {{"t", "7"}, {"d", 1.5}, {"i", int64_t{7}}});
    FA::SetConsent({{FA::ConsentType::AdUserData, FA::ConsentStatus::Granted}});
    auto r = Records();
    // The size must hold before r[0] to r[2] are read.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["name"], "plain");
    EXPECT_TRUE(r[0]["params"].empty());
    EXPECT_EQ(r[1]["params"]["t"], "7");
    EXPECT_EQ(r[1]["params"]["d"], 1.5);
    // The JSON library counts 7 and 7.0 as equal, so the integer type has to be checked separately
    // from the value.
    EXPECT_TRUE(r[1]["params"]["i"].is_number_integer());
    // Consent goes into the same list as the events, in call order, with its type as the key and
    // its status as the value.
    EXPECT_EQ(r[2]["name"], "set_consent");
    EXPECT_EQ(r[2]["params"]["ad_user_data"], "granted");
    EXPECT_EQ(h.Log().Count("[Firebase.Analytics]"), 0);
}

TEST_F(FirebaseStandIn, ServiceLimitsAreWarnedButTheEventIsStillRecorded) {
    std::vector<FA::Parameter> many;
    // Makes p0 to p25, one more than the 25 parameters allowed.
    for (int i = 0; i < 26; ++i) many.emplace_back("p" + std::to_string(i), int64_t{i});
    struct Case {
        std::string name;
        std::vector<FA::Parameter> params;
        const char* warning;
    };
    // Lengths are tried on both sides of the limit: 41 characters in a name warn and 40 do not,
    // 101 in a value warn and 100 do not. A null warning means the log must stay empty.
    const std::vector<Case> cases = {
        {std::string(41, 'a'), {}, "is longer than 40 characters"},
        {std::string(40, 'a'), {}, nullptr},
        {"1st", {}, "does not start with a letter"},
        {"has-dash", {}, "has characters other than"},
        {"ok", many, "has 26 parameters; at most 25"},
        {"ok", {{"bad name", "x"}}, "parameter name 'bad name'"},
        {"ok", {{"long", std::string(101, 'v')}}, "longer than 100 characters"},
        {"ok", {{"edge", std::string(100, 'v')}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case because the checks below look at all of it. The records
        // are left to add up for the count after the loop.
        h.Log().Clear();
        FA::LogEvent(c.name, c.params);
        if (c.warning) {
            EXPECT_EQ(h.Log().Count(c.warning), 1);
            EXPECT_EQ(h.Log().Lines().at(0).level, LogLevel::Warning);
        } else {
            EXPECT_TRUE(h.Log().Lines().empty());
        }
    }
    // Eight cases must give eight records: a warning drops no event.
    EXPECT_EQ(Records().size(), cases.size());
}

// Three requests play three situations: a first run, a later run that finds the token file, and a
// run after the file was deleted. The first two must agree and the third must differ.
TEST_F(FirebaseStandIn, TokenIsMadeOncePerInstallAndKeptInTheDataFolder) {
    std::string first, second;
    auto f = Firebase::Messaging::GetTokenAsync();
    ASSERT_TRUE(RunUntil([&] { return f.status() == Sdk::FutureStatus::Complete; }));
    first = *f.result();
    EXPECT_GT(first.size(), 100u);
    Sdk::ResetAll();  // a new run of the app
    auto g = Firebase::Messaging::GetTokenAsync();
    ASSERT_TRUE(RunUntil([&] { return g.status() == Sdk::FutureStatus::Complete; }));
    EXPECT_EQ(*g.result(), first);

    std::filesystem::remove(dir / "messaging_token");  // reinstalled
    // The file is removed first and the reset follows, so the next request starts like a new run
    // with no token on disk and has to make another.
    Sdk::ResetAll();
    auto k = Firebase::Messaging::GetTokenAsync();
    ASSERT_TRUE(RunUntil([&] { return k.status() == Sdk::FutureStatus::Complete; }));
    EXPECT_NE(*k.result(), first);
}

TEST_F(FirebaseStandIn, TokenNeverArrivesWhenConfiguredSo) {
    Sdk::SetBehaviourJson(R"({"firebase": {"tokenNever": true}})");
    auto f = Firebase::Messaging::GetTokenAsync();
    // Never can only be sampled: the future must still be open after three seconds of running.
    h.RunSeconds(3);
    EXPECT_EQ(f.status(), Sdk::FutureStatus::Pending);
}

TEST_F(FirebaseStandIn, InjectedMessagesArriveOnTheMessagingThread) {
    std::atomic<int> received{0};
    // Starts as true so that a callback that never ran also fails the check below.
    std::atomic<bool> onMain{true};
    auto mainId = std::this_thread::get_id();
    std::string from;
    Firebase::Messaging::MessageReceived().Subscribe([&](const Firebase::Messaging::Message& m) {
        onMain = std::this_thread::get_id() == mainId;
        from = m.from;
        ++received;
    });
    Firebase::Messaging::InjectMessage({"sender-1", "m1", {{"k", "v"}}});
    // The handler writes the plain string from on another thread, so the test reads it only after
    // this wait.
    Firebase::Messaging::WaitForDeliveries();
    EXPECT_EQ(received, 1);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(from, "sender-1");
}

TEST(SdkMask, KeepsOnlyTheLastFourCharacters) {
    EXPECT_EQ(Sdk::Mask("abcdefgh"), "****efgh");
    // Four characters or fewer show nothing of the text: "abcd" gives "****" and not "****abcd".
    // Empty input gives the same four stars.
    EXPECT_EQ(Sdk::Mask("abcd"), "****");
    EXPECT_EQ(Sdk::Mask(""), "****");
}

}  // namespace
