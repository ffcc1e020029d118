/*
 * Checks a manager that polls whether the device is online and raises events on a change, and a
 * checker that watches a group of systems and reports when all have passed or all have failed. The
 * manager reads a global setting that the tests overwrite, so a change shows at the next poll. The
 * checker listens to the systems' own events and also runs a time limit, which reports failure if
 * no system has passed by then. Both are observed through counters kept in the fixtures.
 */
#include <gtest/gtest.h>

#include "foundation/NetworkInitializationChecker.h"
#include "foundation/NetworkManager.h"
#include "tests/foundation/TestSystems.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Quillfen::NetworkInitializationChecker;
using Quillfen::NetworkManager;
using FoundationTests::TestSystem;

namespace {

struct NetworkManagerTest : ::testing::Test {
    Testing::Harness h;
    int connected = 0, disconnected = 0;
    NetworkManager& Make(float frequency) {
        auto& m = h.Create("Network").AddComponent<NetworkManager>();
        // Holds the seconds between two checks. It is set before the first Step, in which the
        // manager makes its first check.
        m.checkSecondsFrequency = frequency;
        m.OnNetworkConnected.Subscribe([this] { ++connected; });
        m.OnNetworkDisconnected.Subscribe([this] { ++disconnected; });
        return m;
    }
    static void SetReachability(NetworkReachability r) { Application::Settings().internetReachability = r; }
};

}  // namespace

TEST_F(NetworkManagerTest, OfflineStartRaisesNothingUntilTheNetworkComes) {
    SetReachability(NetworkReachability::NotReachable);
    auto& m = Make(2);
    h.Step();
    EXPECT_EQ(connected + disconnected, 0);
    EXPECT_FALSE(m.IsNetworkReachable());
    EXPECT_FALSE(h.Log().Contains("[NetworkManager.Start]"));

    SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    h.RunSeconds(1.9f);
    EXPECT_EQ(connected, 0);  // not yet checked again
    h.RunSeconds(0.15f);
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(m.IsNetworkReachable());
    EXPECT_TRUE(h.Log().Contains("[NetworkManager.CheckNetworkReachability] Changed to: ReachableViaLocalAreaNetwork"));

    // Between the two reachable kinds: connected again; then the loss.
    SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // One period of 2 s is enough for the next check to see the change. A move from one reachable
    // kind to the other raises the connected event again, so the counter goes from 1 to 2.
    h.RunSeconds(2);
    EXPECT_EQ(connected, 2);
    EXPECT_EQ(m.lastNetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    SetReachability(NetworkReachability::NotReachable);
    h.RunSeconds(2);
    EXPECT_EQ(disconnected, 1);
    EXPECT_TRUE(h.Log().Contains("Changed to: NotReachable"));
    h.RunSeconds(6);  // no change, no event
    EXPECT_EQ(connected + disconnected, 3);
}

TEST_F(NetworkManagerTest, OnlineStartConnectsOnceAndWithoutPeriodReadsOnlyOnce) {
    SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // With a period of 0 the state is read once in the start step and not again, so the later loss
    // goes unnoticed and the manager keeps its first answer.
    auto& m = Make(0);
    h.Step();
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(h.Log().Contains("[NetworkManager.Start] Network is reachable."));
    SetReachability(NetworkReachability::NotReachable);
    h.RunSeconds(5);
    EXPECT_EQ(disconnected, 0);
    EXPECT_TRUE(m.IsNetworkReachable());
}

namespace {

struct CheckerTest : ::testing::Test {
    Testing::Harness h;
    std::vector<TestSystem*> systems;
    int initialized = 0, failed = 0;

    NetworkInitializationChecker& Make(int count, float timeout = 30) {
        for (int i = 0; i < count; ++i) {
            auto& s = h.Create("System" + std::to_string(i)).AddComponent<TestSystem>();
            s.SetInitializeOnStart(false);
            s.StartInitialization();
            systems.push_back(&s);
        }
        // The fields and handlers are filled in between BeginBatch and EndBatch, so that the
        // checker finds its systems and its limit when it wakes. The systems are already PENDING
        // by then.
        World::Get().BeginBatch();
        auto& c = h.Create("Checker").AddComponent<NetworkInitializationChecker>();
        c.timeoutSecondsToFail = timeout;
        for (auto* s : systems) c.networkSystems.emplace_back(s);
        c.OnSystemsInitialized.Subscribe([this] { ++initialized; });
        c.OnSystemsFailed.Subscribe([this] { ++failed; });
        World::Get().EndBatch();
        return c;
    }
};

}  // namespace

// Two passes and one failure satisfy neither the all-passed nor the all-failed check, and the
// limit reports failure only when no system has passed.
TEST_F(CheckerTest, MixedOutcomeRaisesNothingEvenAtTimeOut) {
    Make(3);
    EXPECT_TRUE(h.Log().Contains("[NetworkInitializationChecker] Awake"));
    systems[0]->Pass();
    systems[1]->Pass();
    systems[2]->Fail();
    h.RunSeconds(31);
    EXPECT_EQ(initialized + failed, 0);
}

TEST_F(CheckerTest, AllFailThenAllPassRaisesBothOnce) {
    Make(3);
    systems[0]->Fail();
    systems[1]->Fail();
    EXPECT_EQ(failed, 0);
    systems[2]->Fail();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(h.Log().Contains("[NetworkInitializationChecker] All systems failed to initialze!"));
    // Failing again after retries is not reported twice; the time limit was stopped.
    for (auto* s : systems) { s->StartInitialization(); s->Fail(); }
    h.RunSeconds(31);
    EXPECT_EQ(failed, 1);
    for (auto* s : systems) s->Pass();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(h.Log().Contains("[NetworkInitializationChecker] All systems pass initialization!"));
    for (auto* s : systems) s->Pass();
    EXPECT_EQ(initialized, 1);
}

TEST_F(CheckerTest, AllPassStopsTheTimeLimit) {
    Make(2, 5);
    systems[0]->Pass();
    EXPECT_EQ(initialized, 0);
    systems[1]->Pass();
    EXPECT_EQ(initialized, 1);
    // This leaves no system passed, so a limit that was still running would report a failure at 5
    // s and log its message.
    for (auto* s : systems) { s->StartInitialization(); s->Fail(); }
    h.RunSeconds(6);
    EXPECT_EQ(failed, 1);  // the fail check stays subscribed after the pass
    EXPECT_FALSE(h.Log().Contains("at timeout"));
}

TEST_F(CheckerTest, TimeLimitFailsWhenNothingPassed) {
    const int counts[] = {0, 2};
    for (int count : counts) {
        SCOPED_TRACE(count);
        Testing::Harness fresh;
        // Drops the pointers of the previous round, so that Make hands the checker only the
        // systems of this one.
        systems.clear();
        initialized = failed = 0;
        Make(count, 30);
        // The limit of 30 s has not run out at 29.9 s and has at 30.1 s, and it reports failure
        // for an empty list too.
        fresh.RunSeconds(29.9f);
        EXPECT_EQ(failed, 0);
        fresh.RunSeconds(0.2f);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(fresh.Log().Contains("[NetworkInitializationChecker] All systems failed to initialze at timeout!"));
        // The fail check is gone, the pass check is still there.
        for (auto* s : systems) s->Fail();
        EXPECT_EQ(failed, 1);
        for (auto* s : systems) { s->StartInitialization(); s->Pass(); }
        // With an empty list there is no system whose pass could trigger the check, hence 0.
        EXPECT_EQ(initialized, count > 0 ? 1 : 0);
    }
}

TEST_F(CheckerTest, DestroyedCheckerIsNeverCalled) {
    auto& c = Make(1);
    Destroy(c.gameObject());
    systems[0]->Pass();
    EXPECT_EQ(initialized, 0);
    // The checker's handler is gone from the system's event, not merely skipped.
    EXPECT_EQ(systems[0]->OnInitializationPass.Count(), 0u);
}
