/*
 * Checks a component that starts systems in a given order: each entry names a system, the systems
 * it waits for and a time limit in seconds. The component begins on the first frame, tests the
 * dependencies about once a second, and starts the system when they have passed or the limit they
 * share runs out. The entries run independently of each other, and the tests read the attempt
 * counters to see what has been started.
 */
#include <gtest/gtest.h>

#include "foundation/InitializableSystemInitializationOrder.h"
#include "tests/foundation/TestSystems.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Quillfen::InitializableSystemInitializationOrder;
using Quillfen::InitializationStatus;
using Quillfen::SystemInitializationDependencies;
using FoundationTests::TestSystem;

namespace {

struct OrderTest : ::testing::Test {
    Testing::Harness h;
    TestSystem& Make(const std::string& name) {
        auto& s = h.Create(name).AddComponent<TestSystem>();
        // Switched off so that a counted attempt comes from the order component or an explicit
        // call, not from the system's own start step.
        s.SetInitializeOnStart(false);
        return s;
    }
    InitializableSystemInitializationOrder& Order(std::vector<SystemInitializationDependencies> entries) {
        auto& o = h.Create("Order").AddComponent<InitializableSystemInitializationOrder>();
        o.SetParallelInitializations(std::move(entries));
        return o;
    }
    // Real time at which `s` is first seen started, stepping up to `limit` seconds.
    float StartedAt(TestSystem& s, float limit) {
        while (Time::unscaledTime() < limit) {
            if (s.attempts > 0) return Time::unscaledTime();
            h.Step();
        }
        // The last Step may have started the system just as the loop ended, so the counter is read
        // once more; -1 means not started.
        return s.attempts > 0 ? Time::unscaledTime() : -1;
    }
};

}  // namespace

TEST_F(OrderTest, WithoutDependenciesStartsOnFirstFrame) {
    auto& a = Make("A");
    Order({{&a, {}, 5}});
    EXPECT_EQ(a.attempts, 0);
    h.Step();
    EXPECT_EQ(a.initializationStatus(), InitializationStatus::PENDING);
}

TEST_F(OrderTest, StartsAfterDependenciesPassAtTheNextTest) {
    auto& ads = Make("Ads");
    auto& firebase = Make("Firebase");
    auto& consent = Make("Consent");
    Order({{&ads, {&firebase, &consent}, 30}});
    h.Step();
    h.RunSeconds(1.5f);
    firebase.StartInitialization();
    firebase.Pass();
    h.RunSeconds(1.0f);  // firebase seen at 2 s; consent still pending
    EXPECT_EQ(ads.attempts, 0);
    consent.StartInitialization();
    consent.Pass();
    // Consent passed at about 2.5 s, between two tests, so the start falls on the test at 3 s.
    float at = StartedAt(ads, 10);
    EXPECT_NEAR(at, 3.0f, 0.05f);
    EXPECT_EQ(ads.attempts, 1);
}

TEST_F(OrderTest, SharedDeadlineStartsTheSystemAfterTimeOut) {
    // The first dependency never passes; the second passes at once but its wait also ends at
    // the shared deadline; a failed dependency does not keep the system from starting.
    auto& target = Make("Target");
    auto& never = Make("Never");
    auto& passed = Make("Passed");
    auto& failed = Make("Failed");
    auto& other = Make("Other");
    never.StartInitialization();
    passed.StartInitialization();
    passed.Pass();
    failed.StartInitialization();
    failed.Fail();
    Order({{&target, {&never, &passed}, 10}, {&other, {&failed}, 4}});
    h.Step();
    float otherAt = StartedAt(other, 20);
    // A failed dependency is waited for until the limit of 4 s. The upper bound adds one test
    // interval of a second and a little slack.
    EXPECT_GE(otherAt, 4.0f - 0.02f);
    EXPECT_LE(otherAt, 5.05f);
    EXPECT_EQ(target.attempts, 0);  // the entries run side by side
    float at = StartedAt(target, 20);
    EXPECT_GE(at, 10.0f - 0.02f);
    EXPECT_LE(at, 11.05f);
    EXPECT_EQ(target.attempts, 1);
}

TEST_F(OrderTest, DestroyedSystemsDoNotStallOrCrashTheOrder) {
    auto& target = Make("Target");
    auto& gone = Make("Gone");
    auto& dropped = Make("Dropped");
    auto& after = Make("After");
    gone.StartInitialization();
    Order({{&target, {&gone}, 30}, {&dropped, {}, 1}, {&after, {&target}, 30}});
    Destroy(dropped.gameObject());
    h.Step();
    h.RunSeconds(1.5f);
    EXPECT_EQ(target.attempts, 0);
    Destroy(gone.gameObject());
    h.RunSeconds(1.1f);  // the wait notices at its next test
    EXPECT_EQ(target.attempts, 1);
    // The target was started but has not passed, so its destruction is what releases the last
    // entry, long before the 30 s limit.
    Destroy(target.gameObject());
    h.RunSeconds(1.1f);
    EXPECT_EQ(after.attempts, 1);
}
