/*
 * Checks how a sequence lays tweens, pauses, callbacks and nested sequences on one timeline, and
 * what is left of it when a part, a target or the whole is killed. Tests build a sequence, step
 * the world by fixed frames and compare values, or the frame on which a named callback fired.
 * Nothing starts a sequence explicitly: it plays as the world steps, so it must be fully built
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Tween.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// A time divided by this gives the expected frame: 0.75 s is frame 12.
constexpr float FRAME = 0.0625f;  // exact in binary

struct TweenSequenceTest : ::testing::Test {
    Testing::Harness h;
    GameObject& obj = h.Create("Obj");
    std::vector<std::pair<std::string, int64_t>> marks;
    // Makes a callback that records its name with the frame it ran on.
    TweenCallback Mark(std::string what) {
        return [this, what = std::move(what)] { marks.emplace_back(what, Time::frameCount()); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(FRAME);
    }
    // Gives the first match only, or -1 if the callback never ran; a repeated call shows up in the
    // size of `marks` instead.
    int64_t FrameOf(const std::string& what) const {
        for (auto& m : marks)
            if (m.first == what) return m.second;
        return -1;
    }
};

}  // namespace

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbacksFireOnTheirFrames) {
    float a = 0, b = 0;
    // Built on its own, yet once appended it runs on the outer timeline: its callback fires at
    // 0.75 + 0.25 = 1 s, not at 0.25 s.
    auto inner = TweenSequence::Create();
    inner.AppendInterval(0.25f).AppendCallback(Mark("inner"));
    auto seq = TweenSequence::Create();
    // Join starts b together with a, and what follows counts from the later end, 0.5 s.
    // InsertCallback takes an absolute time, so adding it last does not move the end.
    seq.Append(Tweens::Float(a, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("a")))  // 0 .. 0.5
        .Join(Tweens::Float(b, 1, 0.25f).SetEase(Ease::Linear).OnComplete(Mark("b")))  // 0 .. 0.25
        .AppendInterval(0.25f)                                                          // .. 0.75
        .AppendCallback(Mark("callback"))                                               // 0.75
        .Append(inner)                                                                  // 0.75 .. 1.0
        .InsertCallback(0.125f, Mark("inserted"));
    seq.OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    // At 0.125 s a is a quarter through its 0.5 s and b halfway through its 0.25 s.
    Frames(2);
    EXPECT_NEAR(a, 0.25f, 1e-6);
    EXPECT_NEAR(b, 0.5f, 1e-6);
    Frames(30);
    EXPECT_EQ(FrameOf("inserted"), 2);
    EXPECT_EQ(FrameOf("b"), 4);
    EXPECT_EQ(FrameOf("a"), 8);
    EXPECT_EQ(FrameOf("callback"), 12);
    EXPECT_EQ(FrameOf("inner"), 16);
    EXPECT_EQ(FrameOf("done"), 16);
    // Six names, each recorded once.
    EXPECT_EQ(marks.size(), 6u);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, StartFromValuesHoldUntilTheirStep) {
    float alpha = 0.7f;
    auto seq = TweenSequence::Create();
    seq.Append(Tweens::MoveX(obj.transform(), 2, 0.5f))
        .Append(Tweens::Float(alpha, 1, 0.25f).SetFrom(0).SetEase(Ease::Linear))
        .Join(Tweens::Scale(obj.transform(), 1, 0.25f).SetFrom(0).SetEase(Ease::OutBounce));
    // No frame has run yet: SetFrom writes its value while the sequence is being built, replacing
    // the 0.7.
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(obj.transform().localScale(), Vector3::Zero());
    // The move fills these 8 frames, and the later steps must still hold their start values at its
    // end.
    Frames(8);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(obj.transform().localScale(), Vector3::Zero());
    Frames(2);
    EXPECT_NEAR(alpha, 0.5f, 1e-6);
    Frames(2);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(obj.transform().localScale(), Vector3::One());
}

TEST_F(TweenSequenceTest, DelayOfAChildCountsOnTheTimeline) {
    auto seq = TweenSequence::Create();
    float v = 0;
    // The delay takes up room on the timeline: 0.25 + 0.25 = 0.5 s, so the callback lands on frame
    // 8.
    seq.Append(Tweens::Float(v, 1, 0.25f).SetDelay(0.25f)).AppendCallback(Mark("after"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(10);
    EXPECT_EQ(FrameOf("after"), 8);
}

TEST_F(TweenSequenceTest, KillingATargetRemovesItsTweenButTheSequenceGoesOn) {
    GameObject& other = h.Create("Other");
    auto seq = TweenSequence::Create();
    seq.Append(Tweens::MoveX(obj.transform(), 4, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("killed")))
        .Join(Tweens::MoveX(other.transform(), 4, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("other")))
        .AppendCallback(Mark("end"));
    Frames(4);
    // Tweens are found by the address of their target, here the transform, so the joined tween on
    // the other object is untouched.
    Tweens::Kill(&obj.transform());
    float x = obj.transform().position().x;
    Frames(8);
    EXPECT_EQ(obj.transform().position().x, x);
    // A killed tween does not report completion.
    EXPECT_EQ(FrameOf("killed"), -1);
    EXPECT_EQ(FrameOf("other"), 8);
    EXPECT_EQ(FrameOf("end"), 8);
}

TEST_F(TweenSequenceTest, KillingTheSequenceStopsEverythingInIt) {
    float v = 0;
    auto seq = TweenSequence::Create();
    seq.Append(Tweens::Float(v, 1, 0.5f).OnComplete(Mark("child"))).AppendCallback(Mark("callback"));
    seq.OnComplete(Mark("done"));
    Frames(2);
    seq.Kill();
    float at = v;
    // Far more than the 6 frames that were left, so a surviving tween or callback would show.
    Frames(20);
    EXPECT_EQ(v, at);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, ATweenCanJoinOnlyOneSequence) {
    float v = 0;
    Tween t = Tweens::Float(v, 1, 0.25f);
    auto first = TweenSequence::Create();
    auto second = TweenSequence::Create();
    first.Append(t);
    // The first sequence already holds the tween, so this call is refused with one log line and
    // adds no time.
    second.Append(t);
    EXPECT_EQ(h.Log().Count("a tween can join only one sequence"), 1);
    EXPECT_FLOAT_EQ(second.Duration(), 0);
}

TEST_F(TweenSequenceTest, ASequenceWhoseObjectIsDestroyedSkipsThatObjectsTweens) {
    auto seq = TweenSequence::Create();
    seq.Append(Tweens::Scale(obj.transform(), 2, 0.25f).OnComplete(Mark("scale")))
        .AppendCallback(Mark("end"));
    Frames(1);
    // The scale tween loses its target after one frame, but its 0.25 s stay on the timeline, so
    // the end callback still fires on frame 4.
    Destroy(obj);
    Frames(8);
    EXPECT_EQ(FrameOf("scale"), -1);
    EXPECT_EQ(FrameOf("end"), 4);
}
