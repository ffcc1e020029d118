/*
 * Checks on which frame each kind of wait resumes and what ends a sequence. StartSequence runs the
 * body at once up to its first wait, and each harness step then advances 1/60 s and resumes what
 * is due. The tests record progress either as marks, which pair a label with the frame count, or
 * as plain counters, and compare them after a known number of steps.
 */
#include <gtest/gtest.h>

#include "tests/support/Harness.h"

using namespace Engine;

namespace {
struct Host : Component {};

struct SequenceTest : ::testing::Test {
    Testing::Harness h;
    Host& host = h.Create("Host").AddComponent<Host>();
    std::vector<std::pair<std::string, int64_t>> marks;
    void Mark(const std::string& what) { marks.emplace_back(what, Time::frameCount()); }
};
}  // namespace

TEST_F(SequenceTest, WaitsResumeOnTheExpectedFrames) {
    bool flag = false;
    auto child = [this]() -> Sequence {
        co_await NextFrame{};
        Mark("child");
    };
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a named variable that still exists at every resume; calling a temporary lambda would
    // leave them dangling after the first wait.
    auto seq = [&]() -> Sequence {
        Mark("start");
        co_await NextFrame{};
        Mark("next");
        co_await WaitForSeconds(0.5f);
        Mark("half");
        co_await WaitUntil([&] { return flag; });
        Mark("flag");
        co_await child();
        Mark("after-child");
        co_await WaitForEndOfFrame{};
        Mark("eof");
    };
    host.StartSequence(seq());
    EXPECT_EQ(marks.back(), std::make_pair(std::string("start"), int64_t(0)));  // runs at once
    h.Step();
    EXPECT_EQ(marks.back().first, "next");
    h.Step(29);
    EXPECT_EQ(marks.back().first, "next");
    h.Step();  // 30 frames = 0.5 s after frame 1
    EXPECT_EQ(marks.back(), std::make_pair(std::string("half"), int64_t(31)));
    h.Step(5);
    flag = true;
    h.Step();
    EXPECT_EQ(marks.back().first, "flag");
    // The child began waiting on frame 37, where the flag was seen. Frame 38 resumes it, returns
    // to the parent and reaches the end-of-frame wait, so three marks land in one step.
    h.Step();
    EXPECT_EQ(marks[marks.size() - 3].first, "child");
    EXPECT_EQ(marks[marks.size() - 2].first, "after-child");
    EXPECT_EQ(marks.back(), std::make_pair(std::string("eof"), Time::frameCount()));
}

TEST_F(SequenceTest, RealTimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    auto seq = [this]() -> Sequence {
        co_await WaitForSecondsRealtime(0.25f);
        Mark("real");
        co_await WaitForSeconds(0.25f);
        Mark("game");
    };
    host.StartSequence(seq());
    h.RunSeconds(0.3f);
    ASSERT_EQ(marks.size(), 1u);
    h.RunSeconds(2);
    EXPECT_EQ(marks.size(), 1u);  // game time stands still
}

TEST_F(SequenceTest, SequencesStopWithTheirObjectAndByHandle) {
    int ticks = 0;
    auto loop = [&]() -> Sequence {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto handle = host.StartSequence(loop());
    h.Step(3);
    // One tick comes from the start itself and three from the steps.
    EXPECT_EQ(ticks, 4);
    host.gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host.gameObject().SetActive(true);  // not resumed by activation
    h.Step(3);
    EXPECT_EQ(ticks, 4);

    auto second = host.StartSequence(loop());
    h.Step();
    host.StopSequence(second);
    h.Step(2);
    // The second loop adds one tick at its start and one in the single step before it is stopped:
    // 4 + 2 = 6.
    EXPECT_EQ(ticks, 6);

    host.StartSequence(loop());
    Destroy(host.gameObject());
    h.Step(3);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(World::Get().Sequences().Count(), 0u);
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    SequenceHandle self;
    int after = 0;
    auto seq = [&]() -> Sequence {
        // The first wait lets StartSequence return and fill self; before that the body would be
        // stopping an empty handle.
        co_await NextFrame{};
        host.StopSequence(self);
        ++after;  // runs up to the next wait, then the sequence is gone
        co_await NextFrame{};
        ++after;
    };
    self = host.StartSequence(seq());
    h.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(SequenceTest, InactiveObjectCannotStartSequences) {
    host.gameObject().SetActive(false);
    int ran = 0;
    auto seq = [&]() -> Sequence {
        ++ran;
        co_return;
    };
    EXPECT_FALSE(host.StartSequence(seq()).IsRunning());
    // The handle alone proves little, since this body would finish at once anyway; the counter
    // shows that it was never entered.
    EXPECT_EQ(ran, 0);
}

TEST_F(SequenceTest, ClocksAndWaitsStayExactAfterHoursOfFrames) {
    // Ten hours of 1/60 s frames: a single-precision running sum would drift by minutes.
    for (int i = 0; i < 10 * 3600 * 60; ++i) Time::Advance(1.f / 60.f);
    EXPECT_NEAR(Time::timeAsDouble(), 36000.0, 0.05);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 36000.0, 0.05);
    auto seq = [this]() -> Sequence {
        co_await WaitForSeconds(0.5f);
        Mark("game");
        co_await WaitForSecondsRealtime(0.5f);
        Mark("real");
    };
    const int64_t start = Time::frameCount();
    host.StartSequence(seq());
    // The waits end 30 and 60 frames after the start, so 61 steps leave one to spare and the
    // checks below catch a wait that is a frame late.
    h.Step(61);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].second - start, 30);
    EXPECT_EQ(marks[1].second - start, 60);
}
