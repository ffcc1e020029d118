/*
 * Drives a TestSystem through start, pass, fail, retry and wait, and checks its status, events,
 * attempt count and log lines. The harness owns the world and the clock, so nothing that waits for
 * a frame or for time moves until a test calls Step or RunSeconds. A test decides how an attempt
 * ends by calling Pass or Fail itself, or by setting an outcome that ends it inside
 * StartInitialization. The fixture's handlers write to shared counters and an order list, while
 * the tests without the fixture build a new harness for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/foundation/TestSystems.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Quillfen::InitializationStatus;
using FoundationTests::Outcome;
using FoundationTests::TestSystem;

namespace {

// h must be declared before system: members are initialized in declaration order, and the
// initializer of system calls MakeSystem, which creates its object through h. The start on the
// first frame is switched off, so a test controls when the first attempt happens.
struct InitializableSystemTest : ::testing::Test {
    Testing::Harness h;
    TestSystem& system = MakeSystem("Sys", false);
    int passes = 0, fails = 0;
    std::vector<std::string> order;  // events and attempts, in the order they happened

    InitializableSystemTest() {
        system.OnInitializationPass.Subscribe([this] { ++passes; order.push_back("pass"); });
        system.OnInitializationFail.Subscribe([this] { ++fails; order.push_back("fail"); });
        system.onAttempt = [this] { order.push_back("attempt"); };
    }
    TestSystem& MakeSystem(const std::string& name, bool initializeOnStart) {
        auto& s = h.Create(name).AddComponent<TestSystem>();
        s.SetInitializeOnStart(initializeOnStart);
        return s;
    }
};

struct Transition {
    const char* name;
    InitializationStatus from;
    enum { Start, Pass, Fail } event;
    InitializationStatus to;
    int passEvents, failEvents;
    const char* logLine;  // expected line, or nullptr for none
};

}  // namespace

// The twelve rows pair each of the four states with each of the three events. A start leads to
// PENDING from any state, and a pass is accepted from any state, even after a failure. A failure
// counts only while PENDING; from the other states it changes nothing, raises nothing and logs
// nothing.
TEST(InitializableSystem, StateTable) {
    const Transition table[] = {
        {"NoneStart", InitializationStatus::NONE, Transition::Start, InitializationStatus::PENDING, 0, 0, "[TestSystem.StartInitialization]"},
        {"PendingStart", InitializationStatus::PENDING, Transition::Start, InitializationStatus::PENDING, 0, 0, "[TestSystem.StartInitialization]"},
        {"PassStart", InitializationStatus::PASS, Transition::Start, InitializationStatus::PENDING, 0, 0, "[TestSystem.StartInitialization]"},
        {"FailStart", InitializationStatus::FAIL, Transition::Start, InitializationStatus::PENDING, 0, 0, "[TestSystem.StartInitialization]"},
        {"NonePass", InitializationStatus::NONE, Transition::Pass, InitializationStatus::PASS, 1, 0, "[TestSystem.Initialize]: PASS"},
        {"PendingPass", InitializationStatus::PENDING, Transition::Pass, InitializationStatus::PASS, 1, 0, "[TestSystem.Initialize]: PASS"},
        {"SecondPass", InitializationStatus::PASS, Transition::Pass, InitializationStatus::PASS, 1, 0, "[TestSystem.Initialize]: PASS"},
        {"LatePass", InitializationStatus::FAIL, Transition::Pass, InitializationStatus::PASS, 1, 0, "[TestSystem.Initialize]: PASS"},
        {"PendingFail", InitializationStatus::PENDING, Transition::Fail, InitializationStatus::FAIL, 0, 1, "[TestSystem.Initialize]: FAIL"},
        {"NoneFail", InitializationStatus::NONE, Transition::Fail, InitializationStatus::NONE, 0, 0, nullptr},
        {"PassFail", InitializationStatus::PASS, Transition::Fail, InitializationStatus::PASS, 0, 0, nullptr},
        {"FailFail", InitializationStatus::FAIL, Transition::Fail, InitializationStatus::FAIL, 0, 0, nullptr},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        Testing::Harness fresh;
        auto& s = fresh.Create("S").AddComponent<TestSystem>();
        // PASS and FAIL are both reached through a start, because Fail has no effect outside
        // PENDING. For LatePass the system goes NONE, PENDING, FAIL here, and the tested Pass then
        // takes it to PASS with one pass event.
        if (t.from != InitializationStatus::NONE) s.StartInitialization();
        if (t.from == InitializationStatus::PASS) s.Pass();
        if (t.from == InitializationStatus::FAIL) s.Fail();
        ASSERT_EQ(s.initializationStatus(), t.from);
        EXPECT_EQ(s.IsInitialized(), t.from == InitializationStatus::PASS);

        // Subscribed only after the setup, so its events are not counted: SecondPass passes twice
        // in all but expects one event. The log is cleared for the same reason.
        int passes = 0, fails = 0;
        s.OnInitializationPass.Subscribe([&] { ++passes; });
        s.OnInitializationFail.Subscribe([&] { ++fails; });
        fresh.Log().Clear();
        if (t.event == Transition::Start) s.StartInitialization();
        if (t.event == Transition::Pass) s.Pass();
        if (t.event == Transition::Fail) s.Fail();

        EXPECT_EQ(s.initializationStatus(), t.to);
        EXPECT_EQ(s.IsInitialized(), t.to == InitializationStatus::PASS);
        EXPECT_EQ(passes, t.passEvents);
        EXPECT_EQ(fails, t.failEvents);
        if (t.logLine) {
            ASSERT_EQ(fresh.Log().Lines().size(), 1u);
            EXPECT_EQ(fresh.Log().Lines()[0].text, t.logLine);
            EXPECT_EQ(fresh.Log().Lines()[0].level, t.event == Transition::Fail ? LogLevel::Error : LogLevel::Info);
        } else {
            EXPECT_TRUE(fresh.Log().Lines().empty());
        }
    }
}

TEST_F(InitializableSystemTest, StartsOnFirstFrameOnlyWhenAskedTo) {
    // The start flag is not touched here, so this relies on FirebaseManager starting by itself by
    // default.
    auto& onStart = h.Create("Firebase").AddComponent<FoundationTests::FirebaseManager>();
    auto& manual = MakeSystem("Manual", false);
    EXPECT_EQ(onStart.initializationStatus(), InitializationStatus::NONE);
    h.Step();
    EXPECT_EQ(onStart.initializationStatus(), InitializationStatus::PENDING);
    EXPECT_TRUE(h.Log().Contains("[FirebaseManager.StartInitialization]"));
    EXPECT_EQ(manual.initializationStatus(), InitializationStatus::NONE);
    h.Step(10);
    EXPECT_EQ(onStart.attempts, 1);
    EXPECT_EQ(manual.attempts, 0);
}

namespace {
// A system with a start step of its own: the base step never runs.
struct OwnStartSystem : TestSystem {
    bool started = false;
    void Start() override { started = true; }
};
}  // namespace

TEST_F(InitializableSystemTest, OwnStartStepReplacesTheBaseStep) {
    auto& s = h.Create("Own").AddComponent<OwnStartSystem>();
    ASSERT_TRUE(s.initializeOnStart());
    h.Step(3);
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.initializationStatus(), InitializationStatus::NONE);
    s.StartInitialization();
    EXPECT_TRUE(h.Log().Contains("[OwnStartSystem.StartInitialization]"));
    EXPECT_EQ(s.initializationStatus(), InitializationStatus::PENDING);
}

TEST_F(InitializableSystemTest, HandlersStaySubscribedAcrossPasses) {
    system.StartInitialization();
    system.Pass();
    system.Pass();
    EXPECT_EQ(passes, 2);
    // A handler that unsubscribes itself is called for one pass only.
    int once = 0;
    SubscriptionId id = 0;
    // The handler captures id by reference because Subscribe returns it only after the lambda has
    // been made; the value is read when the event is raised. Removing itself during the raise does
    // not disturb the fixture's handler, which counts both passes, from 2 to 4.
    id = system.OnInitializationPass.Subscribe([&] { system.OnInitializationPass.Unsubscribe(id); ++once; });
    system.Pass();
    system.Pass();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(passes, 4);
}

TEST_F(InitializableSystemTest, RetryWithoutDelayStartsInsideTheLateFailure) {
    system.SetRetryInitializationOnFail(true);
    EXPECT_TRUE(system.RetryFlag());
    system.StartInitialization();  // stays pending; fails later, outside the attempt's call
    h.Step();
    system.Fail();
    // The second attempt runs inside the call to Fail, after the fail event. That is why the
    // status is PENDING again when Fail returns, with no frame in between.
    EXPECT_EQ((std::vector<std::string>{"attempt", "fail", "attempt"}), order);
    EXPECT_EQ(system.initializationStatus(), InitializationStatus::PENDING);
    int fail = h.Log().IndexOf("[TestSystem.Initialize]: FAIL");
    int retry = h.Log().IndexOf("[TestSystem.Initialize]: RETRY");
    ASSERT_GE(fail, 0);
    EXPECT_GT(retry, fail);
    EXPECT_GT(h.Log().IndexOf("[TestSystem.StartInitialization]", retry), retry);
}

TEST_F(InitializableSystemTest, RetryWithDelayWaitsInGameTime) {
    system.SetRetryInitializationOnFail(true);
    system.SetInitializationRetryDelay(2);
    system.StartInitialization();
    system.Fail();
    EXPECT_EQ(system.initializationStatus(), InitializationStatus::FAIL);
    h.RunSeconds(1.9f);
    EXPECT_EQ(system.initializationStatus(), InitializationStatus::FAIL);
    EXPECT_EQ(system.attempts, 1);
    h.RunSeconds(0.2f);
    EXPECT_EQ(system.initializationStatus(), InitializationStatus::PENDING);
    EXPECT_EQ(system.attempts, 2);
}

TEST(InitializableSystem, RetryAfterFailureInsideTheCallWaitsAFrame) {
    // Failing at once with no delay would restart without end; each retry waits a frame.
    for (float delay : {0.f, -1.f}) {
        SCOPED_TRACE(delay);
        Testing::Harness fresh;
        auto& s = fresh.Create("S").AddComponent<TestSystem>();
        s.SetInitializeOnStart(false);
        s.SetRetryInitializationOnFail(true);
        s.SetInitializationRetryDelay(delay);
        // With this outcome the attempt has already failed when StartInitialization returns. The
        // attempts then count 1, one more for each of four frames, and a sixth that passes and
        // ends the retries.
        s.outcome = Outcome::Fail;
        s.StartInitialization();
        EXPECT_EQ(s.attempts, 1);
        EXPECT_EQ(s.initializationStatus(), InitializationStatus::FAIL);
        fresh.Step();
        EXPECT_EQ(s.attempts, 2);
        fresh.Step(3);
        EXPECT_EQ(s.attempts, 5);
        s.outcome = Outcome::Pass;
        fresh.Step();
        EXPECT_EQ(s.initializationStatus(), InitializationStatus::PASS);
        fresh.Step(5);
        EXPECT_EQ(s.attempts, 6);
    }
}

TEST_F(InitializableSystemTest, RetryIsCancelledWhenTheSystemIsDestroyed) {
    system.SetRetryInitializationOnFail(true);
    system.SetInitializationRetryDelay(1);
    system.StartInitialization();
    system.Fail();
    Destroy(system.gameObject());
    h.RunSeconds(2);  // the delayed call must not reach the destroyed system
    // Counted in the log, because the destroyed system can no longer be asked for its attempts;
    // the 1 is the start made by the test itself.
    EXPECT_EQ(h.Log().Count("[TestSystem.StartInitialization]"), 1);
}

namespace {
struct Waiter : Component {
    // The time at which the wait ended; -1 means it has not ended yet.
    float endedAt = -1;
    // The inner wait is taken by value so that it lives in the coroutine's own frame while
    // suspended.
    Sequence Wait(Sequence inner) {
        co_await std::move(inner);
        endedAt = Time::realtimeSinceStartup();
    }
};
}  // namespace

TEST_F(InitializableSystemTest, WaitsEndAtPassOrTimeOut) {
    auto& waiter = h.Create("Waiter").AddComponent<Waiter>();
    system.StartInitialization();
    system.Pass();
    // Already passed, or no time allowed: both end without waiting.
    waiter.StartSequence(waiter.Wait(system.WaitToInitialize(1)));
    // StartSequence runs the coroutine up to its first real suspension, so endedAt is set here
    // without a single Step, at clock time 0.
    EXPECT_EQ(waiter.endedAt, 0.f);
    waiter.endedAt = -1;
    // Back to PENDING, so that only the time limit of 0 s can end the next wait.
    system.StartInitialization();
    waiter.StartSequence(waiter.Wait(system.WaitToInitializeOrTimeOut(Time::realtimeSinceStartup(), 0, 1)));
    EXPECT_EQ(waiter.endedAt, 0.f);

    // Pending: the pass at 2.5 s is seen at the test at 3 s.
    waiter.endedAt = -1;
    waiter.StartSequence(waiter.Wait(system.WaitToInitialize(1)));
    h.RunSeconds(2.5f);
    system.Pass();
    EXPECT_EQ(waiter.endedAt, -1.f);
    h.RunSeconds(0.55f);
    EXPECT_NEAR(waiter.endedAt, 3.f, 0.05f);
}

// The first argument of the timed wait is the time at which the allowance began, not the time of
// the call. With 0 and 4 the deadline is 4 s on the clock: the wait still runs at 3.9 s and has
// ended by 4.1 s, although the system has not passed.
TEST_F(InitializableSystemTest, TimedWaitSharesItsDeadline) {
    auto& waiter = h.Create("Waiter").AddComponent<Waiter>();
    system.StartInitialization();
    h.RunSeconds(3);
    // Started 3 s ago with 4 s allowed: one second is left.
    waiter.StartSequence(waiter.Wait(system.WaitToInitializeOrTimeOut(0, 4, 0.5f)));
    h.RunSeconds(0.9f);
    EXPECT_EQ(waiter.endedAt, -1.f);
    h.RunSeconds(0.2f);
    EXPECT_NEAR(waiter.endedAt, 4.f, 0.05f);
    EXPECT_FALSE(system.IsInitialized());
}

TEST_F(InitializableSystemTest, WaitOnDestroyedSystemEnds) {
    auto& waiter = h.Create("Waiter").AddComponent<Waiter>();
    system.StartInitialization();
    waiter.StartSequence(waiter.Wait(system.WaitToInitialize(0.5f)));
    h.Step();
    // A destroyed system can no longer pass, so the wait has to notice the loss at one of its
    // half-second tests or it would not end.
    Destroy(system.gameObject());
    h.RunSeconds(1);
    EXPECT_GT(waiter.endedAt, 0.f);
}
