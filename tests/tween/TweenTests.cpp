/*
 * Drives the tween system by building tweens on a ball's transform or on plain floats, stepping
 * the world a counted number of frames and comparing the result with values worked out by hand. A
 * tween advances only inside a world step, so a test reads a state by stopping at a chosen frame.
 * Exact comparisons are kept for end and start values, and tolerances for values in mid-flight.
 * Handles returned by the builders are used to chain options, to control a running tween and to
 * ask whether it is still active.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// Frames of 1/16 s: exact in binary, so frame counts at tween boundaries are exact too.
constexpr float FRAME = 0.0625f;

// Each test gets a new fixture, so tweens and objects start afresh. The harness is declared before
// the ball because members are initialised in order and the ball is created through it.
struct TweenTest : ::testing::Test {
    Testing::Harness h;
    GameObject& ball = h.Create("Ball");
    // Sixteen frames make one second, so a tween of d seconds ends after 16 × d frames: 8 for 0.5
    // s, 4 for 0.25 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(FRAME);
    }
};

struct Host : Component {
    std::vector<int64_t> marks;
    // The handle is taken by value, so the suspended coroutine keeps its own copy. The frame
    // number is recorded only once the wait ends.
    Sequence WaitFor(Tween t) {
        co_await WaitForTween(t);
        marks.push_back(Time::frameCount());
    }
};

}  // namespace

TEST_F(TweenTest, MovesThroughTheEaseAndLandsExactlyOnTheEnd) {
    ball.transform().SetPosition({1, 2, 0});
    int completed = 0;
    Tweens::Move(ball.transform(), {5, 10, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // 4 × 0.0625 = 0.25 of the way: x = 1 + 4 × 0.25 = 2 and y = 2 + 8 × 0.25 = 4.
    Frames(4);  // a quarter
    EXPECT_NEAR(ball.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(ball.transform().position().y, 4, 1e-5);
    Frames(12);
    EXPECT_EQ(ball.transform().position(), (Vector3{5, 10, 0}));
    EXPECT_EQ(completed, 1);
    // Steps past the end show that the completion is not run again and that the finished tween
    // leaves the active count.
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsUsedWhenNoneIsNamed) {
    float v = 0;
    Tweens::Float(v, 1, 1);
    Frames(8);
    // The expected value comes from the easing function itself at half time, so the test holds
    // whichever curve the default stands for.
    EXPECT_NEAR(v, Easing::Evaluate(Ease::Default, 0.5f), 1e-5);
}

TEST_F(TweenTest, SingleAxisAndRelativeMovesLeaveTheOtherAxesAlone) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, which lets the cases
        // sit in a constant table.
        Tween (*make)(Transform&);
        Vector3 expected;
    };
    const Case cases[] = {
        {"x by +5", [](Transform& t) { return Tweens::MoveX(t, 5, 1.5f).SetRelative(); }, {6, 2, 3}},
        {"world y", [](Transform& t) { return Tweens::MoveY(t, -4, 0.5f); }, {1, -4, 3}},
        {"local x", [](Transform& t) { return Tweens::MoveLocalX(t, 9, 0.5f); }, {9, 2, 3}},
        {"local y by -1", [](Transform& t) { return Tweens::MoveLocalY(t, -1, 0.5f).SetRelative(); }, {1, 1, 3}},
        {"local xyz", [](Transform& t) { return Tweens::MoveLocal(t, {0, 0, 0}, 0.5f); }, {0, 0, 0}},
        {"move by", [](Transform& t) { return Tweens::Move(t, {1, 1, 1}, 0.5f).SetRelative(); }, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        // Each case starts from the same point, so a relative move adds to known values: x by +5
        // gives 1 + 5 = 6 while y and z stay 2 and 3.
        ball.transform().SetLocalPosition({1, 2, 3});
        c.make(ball.transform()).SetEase(Ease::Linear);
        // 30 frames are 1.875 s, longer than the slowest case at 1.5 s, so no tween runs on into
        // the next case.
        Frames(30);
        EXPECT_EQ(ball.transform().localPosition(), c.expected) << c.name;
    }
}

TEST_F(TweenTest, StartFromValueIsAppliedAtOnceAndHeldThroughTheDelay) {
    // The delay takes 4 frames and the scaling 8 more. The single numbers 1 and 0.6 apply to all
    // three axes.
    Tweens::Scale(ball.transform(), 1, 0.5f).SetFrom(0.6f).SetDelay(0.25f).SetEase(Ease::Linear);
    EXPECT_EQ(ball.transform().localScale(), (Vector3{0.6f, 0.6f, 0.6f}));
    Frames(4);
    EXPECT_EQ(ball.transform().localScale(), (Vector3{0.6f, 0.6f, 0.6f}));
    Frames(4);
    // 4 of the 8 moving frames are done: 0.6 + 0.4 × 0.5 = 0.8. Had the delay counted as running
    // time, the tween would already be at its end here.
    EXPECT_NEAR(ball.transform().localScale().x, 0.8f, 1e-5);
    Frames(4);
    EXPECT_EQ(ball.transform().localScale(), Vector3::One());
}

TEST_F(TweenTest, TweenBuiltDuringAFrameStartsCountingOnTheNextFrame) {
    struct Starter : Component {
        float v = 0;
        void Update() override {
            // The tween lasts 4 frames and is built inside frame 1's update. That frame must not
            // advance it, so v is 0 after frame 1 and 0.25 after frame 2.
            if (Time::frameCount() == 1) Tweens::Float(v, 1, 4 * 0.0625f, this).SetEase(Ease::Linear);
        }
    };
    auto& s = ball.AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(s.v, 0);
    Frames(1);
    EXPECT_NEAR(s.v, 0.25f, 1e-6);
}

TEST_F(TweenTest, KillingATargetMidFlightLeavesItWhereItIsAndRunsNoCompletion) {
    GameObject& other = h.Create("Other");
    // The same flight is stopped once through the transform and once through the object that owns
    // it; both must match the move and the scaling.
    for (bool byObject : {false, true}) {
        ball.transform().SetPosition({0, 0, 0});
        int completions = 0;
        Tweens::Move(ball.transform(), {16, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Tweens::Scale(ball.transform(), 3, 1).OnComplete([&] { ++completions; });
        // This tween on another object must survive the kill. It needs 8 frames and gets 4 + 20.
        Tween untouched = Tweens::MoveX(other.transform(), 1, 0.5f);
        Frames(4);
        int killed = byObject ? Tweens::Kill(&ball) : Tweens::Kill(&ball.transform());
        EXPECT_EQ(killed, 2);
        // The state right after the kill is kept and compared again 20 frames later, well past the
        // second the tweens would have lasted. The x value is 16 × 0.25 = 4.
        Vector3 at = ball.transform().position(), scale = ball.transform().localScale();
        EXPECT_NEAR(at.x, 4, 1e-5);
        Frames(20);
        EXPECT_EQ(ball.transform().position(), at);
        EXPECT_EQ(ball.transform().localScale(), scale);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(Tweens::IsTweening(&ball));
        EXPECT_FALSE(untouched.IsActive());  // it finished normally
        EXPECT_EQ(other.transform().position().x, 1);
        // Puts the other object back at zero, so in the second pass its tween has a distance to
        // cover again and the check for 1 is not met by the first pass.
        other.transform().SetPosition({});
    }
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
    int completions = 0;
    Tween t = Tweens::Move(ball.transform(), {3, 0, 0}, 1).OnComplete([&] { ++completions; });
    Frames(2);
    // Only 2 of 16 frames have run, so the exact end value and the single completion can come only
    // from the kill.
    t.Kill(true);
    EXPECT_EQ(ball.transform().position().x, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartingAFlightDropsTheFirstCompletion) {
    // A second touch restarts the flight: only the last flight's completion may run.
    int completions = 0;
    Tweens::Move(ball.transform(), {8, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Frames(4);
    Tweens::Kill(&ball.transform());
    // Adding 10 instead of 1 tells the completions apart: 10 means only the second ran, 11 both
    // and 1 only the first.
    Tweens::Move(ball.transform(), {8, 0, 0}, 0.5f).OnComplete([&] { completions += 10; });
    Frames(20);
    EXPECT_EQ(completions, 10);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndReturnsToItExactly) {
    ball.transform().SetLocalScale({1, 2, 1});
    Tweens::PunchScale(ball.transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 4, 0.4f);
    float most = 0, least = 0;
    // 40 steps of 0.005 s cover the 0.2 s punch. Normal frames would sample it only about three
    // times and could miss the peaks.
    for (int i = 0; i < 40; ++i) {
        World::Get().Step(0.005f);
        float d = ball.transform().localScale().x - 1;
        most = std::max(most, d);
        least = std::min(least, d);
        // The y scale starts at 2, yet its offset must equal that of x: the punch is added to the
        // start scale and not multiplied with it.
        EXPECT_NEAR(ball.transform().localScale().y - 2, d, 1e-5);
    }
    // 0.005 is not exact in binary, so the 40 steps may add up to slightly less than 0.2 s. One
    // more frame makes sure the punch has ended before the exact comparison.
    Frames(1);
    EXPECT_GT(most, 0.05f);
    EXPECT_LE(most, 0.1f + 1e-6f);
    EXPECT_LT(least, -0.01f);                  // swings back past the start...
    EXPECT_GE(least, -0.4f * 0.1f - 1e-6f);    // ...by at most elasticity × strength
    EXPECT_EQ(ball.transform().localScale(), (Vector3{1, 2, 1}));
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsQuietly) {
    struct Owner : Component {
        float value = 0;
    };
    GameObject& holder = h.Create("Holder");
    auto& owner = holder.AddComponent<Owner>();
    int completions = 0;
    Tweens::Move(ball.transform(), {1, 1, 0}, 0.5f).OnComplete([&] { ++completions; });
    // The tween writes to a float inside the component, so it is given the component as owner.
    // Once the owner is destroyed, nothing may write to that float.
    Tween f = Tweens::Float(owner.value, 5, 0.5f, &owner).OnComplete([&] { ++completions; });
    Frames(2);
    Destroy(ball);
    Destroy(holder);
    // Both tweens had 6 frames left, so 20 would have completed them had they survived. Neither a
    // completion nor a warning may result.
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(f.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(h.Log().Count("WARNING"), 0);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float game = 0, real = 0;
    Tweens::Float(game, 1, 0.5f).SetEase(Ease::Linear);
    Tweens::Float(real, 1, 0.5f).SetEase(Ease::Linear).SetRealTime();
    Time::SetTimeScale(0);
    // With the time scale at 0 these 4 frames add 0.25 s of real time and no game time: one tween
    // is half done, the other has not moved.
    Frames(4);
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.5f, 1e-6);
    Time::SetTimeScale(1);
    Frames(4);
    EXPECT_NEAR(game, 0.5f, 1e-6);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, LoopsWithYoyoEndBackAtTheStart) {
    float v = 0;
    int completions = 0;
    // Each leg takes 4 frames, 8 in total. After 6 the value is 1 − 2/4 = 0.5, and the completion
    // runs once for both legs together.
    Tween t = Tweens::Float(v, 1, 0.25f).SetEase(Ease::Linear).SetLoops(2, true).OnComplete([&] { ++completions; });
    Frames(6);  // 1.5 loops: on the way back
    EXPECT_NEAR(v, 0.5f, 1e-6);
    Frames(2);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsAndRestartGoesBackToTheStart) {
    float v = 2;
    Tween t = Tweens::Float(v, 4, 1).SetEase(Ease::Linear);
    Frames(4);
    t.Pause();
    // The pause holds the value reached after 4 of 16 frames: 2 + 2 × 0.25 = 2.5.
    Frames(4);
    EXPECT_NEAR(v, 2.5f, 1e-6);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // The start value is written back at once, without a step. The 8 frames that follow then lead
    // to 2 + 2 × 0.5 = 3, which shows that the elapsed time was cleared too.
    t.Restart();
    EXPECT_EQ(v, 2);
    Frames(8);
    EXPECT_NEAR(v, 3, 1e-6);
}

TEST_F(TweenTest, ASequenceCanWaitForATween) {
    auto& host = ball.AddComponent<Host>();
    float v = 0;
    Tween t = Tweens::Float(v, 1, 0.25f);
    host.StartSequence(host.WaitFor(t));
    // The tween needs 4 frames, so after 3 the sequence must still be waiting.
    Frames(3);
    EXPECT_TRUE(host.marks.empty());
    Frames(2);
    // Finished in the tween pass of frame 4; the waiting sequence sees it on frame 5.
    ASSERT_EQ(host.marks.size(), 1u);
    EXPECT_EQ(host.marks[0], 5);
}

TEST_F(TweenTest, PooledRecordsAreReusedOnceWarm) {
    float values[50] = {};
    auto round = [&] {
        for (float& v : values) Tweens::Float(v, 1, 0.125f);
        // Each tween ends after 2 frames; the third leaves none running when the next round
        // begins.
        Frames(3);
    };
    round();
    // The first round has grown the pool to what 50 tweens need at once. Later rounds of the same
    // size must not enlarge it.
    int warm = Tweens::PoolSize();
    for (int i = 0; i < 5; ++i) round();
    EXPECT_EQ(Tweens::PoolSize(), warm);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StaleHandlesDoNothing) {
    float a = 0, b = 0;
    Tween first = Tweens::Float(a, 1, 0.125f);
    Frames(3);
    Tween second = Tweens::Float(b, 1, 0.5f);  // may reuse the first one's record
    first.Kill();
    // Options on a stale handle can still be chained but must not reach the record's new user: a
    // leaked delay of 10 s would keep b at 0. FAIL returns from the function it is in, which works
    // here because the lambda returns nothing.
    first.SetDelay(10).OnComplete([] { FAIL(); });
    EXPECT_TRUE(second.IsActive());
    Frames(8);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, AWorldResetDropsEveryTweenAndTweensWorkAfterwards) {
    float v = 0;
    Tweens::Float(v, 1, 1);
    Frames(2);
    World::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    float w = 0;
    Tweens::Float(w, 1, 0.25f).SetEase(Ease::Linear);
    // 2 of 4 frames give 0.5, so a tween made after the reset runs at the normal rate.
    Frames(2);
    EXPECT_NEAR(w, 0.5f, 1e-6);
}
