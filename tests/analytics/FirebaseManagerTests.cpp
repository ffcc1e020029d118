// FirebaseManager: the held-back queue, the dependency check, consents, fetch outcomes and
// retry, the messaging token and messages, remote values.
#include <thread>

#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/Messaging.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Engine;
using Quillfen::FirebaseManager;
using Quillfen::InitializationStatus;
using Param = FirebaseManager::AnalyticsParameter;

namespace {

using FirebaseManagerTest = Testing::AnalyticsTest;

// Runs the same sequence with a check that succeeds and one that fails. Either way the queue is
// emptied into the service when the check ends, and later events go straight there.
TEST_F(FirebaseManagerTest, EventsHeldBackDuringTheCheckComeFirstAndInOrderWhateverItsOutcome) {
    for (const char* status : {"Available", "UnavailableDisabled"}) {
        SCOPED_TRACE(status);
        // Both passes share one fixture, so the SDK state is reset and the log file removed;
        // otherwise records of the first pass would be counted in the second.
        Sdk::ResetAll();
        Sdk::AnalyticsLog::Get().SetPath((dir / "analytics.jsonl").string());
        std::filesystem::remove(dir / "analytics.jsonl");
        Behaviour({{"dependencyStatus", status}});
        CreateManagers();
        firebase->LogEvent("before_start");  // not even started: queued too
        h.Step();
        ASSERT_EQ(firebase->initializationStatus(), InitializationStatus::PENDING);
        firebase->LogEvent("during_check", {Param("n", int64_t{1}), Param("t", "x")});
        firebase->LogEvent("during_text", "k", "v");
        EXPECT_EQ(firebase->eventList.size(), 3u);
        // An empty log here shows that the three events are held in the queue and not merely
        // copied to it.
        EXPECT_TRUE(Records().empty());
        ASSERT_TRUE(RunUntil([&] { return !firebase->checkingDependencies(); }));
        EXPECT_TRUE(firebase->eventList.empty());
        firebase->LogEvent("after_check");
        // Consents are left out here, as they are recorded after a successful check only; the
        // expected names can then be the same for both outcomes.
        auto r = ServiceRecords("firebase");
        EXPECT_EQ(Names(r), (std::vector<std::string>{"before_start", "during_check", "during_text", "after_check"}));
        EXPECT_TRUE(r[0]["params"].empty());
        EXPECT_EQ(r[1]["params"]["n"], 1);
        EXPECT_EQ(r[1]["params"]["t"], "x");
        EXPECT_EQ(r[2]["params"], nlohmann::json({{"k", "v"}}));
        h.Step();
        // Destroys this pass's managers. The firebase pointer is stale from here until
        // CreateManagers sets it again.
        World::Reset();
    }
}

// Follows two failed attempts and sends one event between them and one during the second. The
// queue is used only while a check is running, not whenever the SDK is unavailable.
TEST_F(FirebaseManagerTest, FailedCheckLogsTheStatusFailsAndRetriesWithAFreshQueue) {
    Behaviour({{"dependencyStatus", "UnavailableMissing"}});
    CreateManagers(/*retry=*/true, /*retryDelay=*/0.5f);
    int fails = 0;
    // Subscribed before the first frame, so the first failure cannot be missed.
    firebase->OnInitializationFail.Subscribe([&] { ++fails; });
    h.Step();
    ASSERT_TRUE(RunUntil([&] { return fails == 1; }));
    EXPECT_TRUE(h.Log().Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_EQ(firebase->initializationStatus(), InitializationStatus::FAIL);
    EXPECT_FALSE(firebase->checkingDependencies());
    firebase->LogEvent("between_attempts");
    // The check is over, though it failed, so the event is recorded at once and does not wait for
    // the retry.
    EXPECT_EQ(ServiceRecords("firebase").size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return firebase->checkingDependencies(); }));  // the new attempt
    firebase->LogEvent("during_second_check");
    // A size of one shows that the new attempt queues again and carries nothing over from the
    // first.
    EXPECT_EQ(firebase->eventList.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return fails == 2; }));
    // By the time the second failure is raised, the queue has already been emptied to the service.
    EXPECT_EQ(Names(ServiceRecords("firebase")), (std::vector<std::string>{"between_attempts", "during_second_check"}));
    EXPECT_TRUE(ServiceRecords("firebase", true).size() == 2u) << "no consents without the SDK";
}

TEST_F(FirebaseManagerTest, ConsentsAreGrantedOnceInOrderAfterASuccessfulCheck) {
    Behaviour({});
    CreateManagers();
    firebase->LogEvent("queued");
    ASSERT_TRUE(RunUntil([&] { return firebase->IsInitialized(); }));
    // Passing true keeps the consent records. The five are the queued event and four consents, so
    // the queue must be emptied before the first consent is set.
    auto r = ServiceRecords("firebase", true);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0]["name"], "queued");
    const char* order[] = {"analytics_storage", "ad_storage", "ad_user_data", "ad_personalization"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[static_cast<size_t>(i + 1)]["name"], "set_consent");
        EXPECT_EQ(r[static_cast<size_t>(i + 1)]["params"], nlohmann::json({{order[i], "granted"}}));
    }
}

// Only a successful fetch passes. The other outcomes leave the status at PENDING, not FAIL, which
// a failed dependency check gives; they are told apart by the error line.
TEST_F(FirebaseManagerTest, FetchOutcomes) {
    struct Case {
        const char* fetch;
        InitializationStatus status;
        const char* error;  // nullptr: no error line
    };
    const Case cases[] = {
        {"success", InitializationStatus::PASS, nullptr},
        {"failure_throttled", InitializationStatus::PENDING, "RemoteConfig status: Failure\nFailure Reason:Throttled"},
        {"failure_invalid", InitializationStatus::PENDING, "RemoteConfig status: Failure\nFailure Reason:Invalid"},
        {"failure_error", InitializationStatus::PENDING, "RemoteConfig status: Failure\nFailure Reason:Error"},
        {"pending", InitializationStatus::PENDING, "RemoteConfig status: Pending"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fetch);
        Sdk::ResetAll();
        Behaviour({{"fetch", c.fetch}});
        h.Log().Clear();
        CreateManagers();
        int passes = 0;
        firebase->OnInitializationPass.Subscribe([&] { ++passes; });
        // Two seconds are ample: the check and the fetch take 0.1 s each. Retry is off, so a
        // failed fetch is logged exactly once.
        h.RunSeconds(2);
        EXPECT_EQ(firebase->initializationStatus(), c.status);
        EXPECT_EQ(passes, c.status == InitializationStatus::PASS ? 1 : 0);
        EXPECT_EQ(firebase->IsInitialized(), c.status == InitializationStatus::PASS);
        if (c.error) {
            ASSERT_EQ(ErrorLines(), 1);
            for (auto& l : h.Log().Lines())
                if (l.level == LogLevel::Error) {
                    // The status and the reason form one log entry with a line break inside, so
                    // the text is compared as a whole.
                    EXPECT_EQ(l.text, c.error);
                }
        } else {
            EXPECT_EQ(ErrorLines(), 0);
        }
        World::Reset();
    }
}

// Counts error lines as a measure of fetch attempts, since each failed fetch logs one.
TEST_F(FirebaseManagerTest, FetchRetryWaitsAtLeastASecondAndNeverStops) {
    struct Case {
        bool retry;
        float delay;
        int errorsAfter[3];  // at 0.3 s, 1.3 s and 3.5 s after the first failure
    };
    // With a wait of one second, failures fall at about 0, 1, 2 and 3 s after the first: one by
    // 0.3 s, two by 1.3 s, four by 3.5 s. With three seconds they fall at 0 and 3 s, giving 1, 1,
    // 2. The sample times keep clear of the retry moments, so a few frames of delay do not change
    // a count.
    const Case cases[] = {
        {false, -1, {1, 1, 1}},
        {true, -1, {1, 2, 4}},   // no delay set: one second
        {true, 0.1f, {1, 2, 4}}, // shorter than a second is raised to one
        {true, 3.f, {1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.retry) + " " + std::to_string(c.delay));
        Sdk::ResetAll();
        // With no time spent in the check or the fetch, the gap between errors is close to the
        // retry delay alone.
        Behaviour({{"fetch", "failure_throttled"}, {"fetchSeconds", 0.0}, {"dependencySeconds", 0.0}});
        h.Log().Clear();
        CreateManagers(c.retry, c.delay);
        ASSERT_TRUE(RunUntil([&] { return ErrorLines() == 1; }));
        h.RunSeconds(0.3f);
        EXPECT_EQ(ErrorLines(), c.errorsAfter[0]);
        h.RunSeconds(1.0f);
        EXPECT_EQ(ErrorLines(), c.errorsAfter[1]);
        // The runs add up: 0.3, 1.0 and 2.2 make 3.5 s since the first error.
        h.RunSeconds(2.2f);
        EXPECT_EQ(ErrorLines(), c.errorsAfter[2]);
        EXPECT_EQ(firebase->initializationStatus(), InitializationStatus::PENDING);
        World::Reset();
    }
}

TEST_F(FirebaseManagerTest, RetriedFetchPassesOnceTheServiceAnswers) {
    Behaviour({{"fetch", "failure_error"}});
    CreateManagers(true);
    ASSERT_TRUE(RunUntil([&] { return ErrorLines() == 1; }));
    // The answer is changed while the manager waits to retry, so only a second fetch can see it.
    Behaviour({{"fetch", "success"}});
    // Covers the one-second wait used when no delay is set and the 0.1 s fetch, about 1.1 s
    // together.
    h.RunSeconds(1.5f);
    EXPECT_TRUE(firebase->IsInitialized());
}

TEST_F(FirebaseManagerTest, TokenArrivesOnceAndIsLoggedMasked) {
    Behaviour({});
    CreateManagers();
    int raised = 0;
    std::string seenInHandler;
    firebase->OnTokenReceived.Subscribe([&](const std::string& token) {
        ++raised;
        // Reading deviceToken inside the handler proves that the manager stores the token before
        // it raises the event. A subscriber may therefore use either the argument or the getter.
        seenInHandler = firebase->deviceToken();
        EXPECT_EQ(token, firebase->deviceToken());
    });
    EXPECT_EQ(firebase->deviceToken(), "");
    ASSERT_TRUE(RunUntil([&] { return raised > 0; }));
    // Another second of frames would bring out a second raise.
    h.RunSeconds(1);
    EXPECT_EQ(raised, 1);
    const std::string token = firebase->deviceToken();
    // The log check below relies on this length: it expects the last four characters after the
    // stars, and they must not be the whole token.
    ASSERT_GT(token.size(), 8u);
    EXPECT_EQ(seenInHandler, token);
    EXPECT_TRUE(h.Log().Contains("[FirebaseManager.OnTokenReceived]: ****" + token.substr(token.size() - 4)));
    // Looks through the entire log, not just the manager's own line, for the first twenty
    // characters, or the full token if it is shorter.
    for (auto& t : h.Log().Texts()) EXPECT_EQ(t.find(token.substr(0, 20)), std::string::npos);
}

TEST_F(FirebaseManagerTest, TokenThatNeverComesLeavesItEmpty) {
    Behaviour({{"tokenNever", true}});
    CreateManagers();
    h.RunSeconds(3);
    // Initialization does not wait for the token, so it passes even when none comes.
    EXPECT_TRUE(firebase->IsInitialized());
    EXPECT_EQ(firebase->deviceToken(), "");
    EXPECT_FALSE(h.Log().Contains("OnTokenReceived"));
}

TEST_F(FirebaseManagerTest, MessagesAreRaisedOnTheMainThread) {
    Behaviour({});
    CreateManagers();
    ASSERT_TRUE(RunUntil([&] { return firebase->IsInitialized(); }));
    const auto mainThread = std::this_thread::get_id();
    int received = 0;
    bool onMain = false;
    firebase->OnMessageReceived.Subscribe([&](const FirebaseManager::MessageReceivedEventArgs& m) {
        ++received;
        onMain = std::this_thread::get_id() == mainThread;
        EXPECT_EQ(m.message_id, "m-7");
    });
    Firebase::Messaging::InjectMessage({"sender-x", "m-7", {}});
    // Waits until the message has been delivered to the manager. Without this, the zero below
    // could merely mean that it had not arrived, and the single step after it might run too early.
    Firebase::Messaging::WaitForDeliveries();
    EXPECT_EQ(received, 0) << "not yet: handed to the main thread first";
    // The handler runs inside this step, on the thread that drives the frames.
    h.Step();
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(h.Log().Contains("[FirebaseManager.OnMessageReceived] from sender-x"));
}

TEST_F(FirebaseManagerTest, GetValueReadsTheActiveConfiguration) {
    WriteFile(dir / "rc.json", R"({"AdSettings": "{\"a\":1}"})");
    // Set before the managers exist, so that the fetch finds the file.
    LaunchOptions::Current().remoteConfigFile = (dir / "rc.json").string();
    Behaviour({});
    CreateManagers();
    ASSERT_TRUE(RunUntil([&] { return firebase->IsInitialized(); }));
    // The value is itself JSON text. Parsing the file removes one level of escaping, and GetValue
    // returns the inner text as it is, without parsing it further.
    EXPECT_EQ(firebase->GetValue("AdSettings"), "{\"a\":1}");
    EXPECT_EQ(firebase->GetValue("missing"), "");
}

}  // namespace
