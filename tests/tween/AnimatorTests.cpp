/*
 * Drives the animator state machine, and two preset animations beside it, one fixed frame at a
 * time, checking states, property values and the frames on which events fire. The fixture loads a
 * small popup controller from JSON and logs its events with the frame count; a test then sets a
 * trigger or plays a state, steps the world and compares. Times in that JSON are multiples of the
 * frame length, which is what lets the tests name exact frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Animator.h"
#include "platform/tween/PathAnimation.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// One sixteenth of a second is exact in binary, so summed frames land right on the clip's times:
// 0.25 s is 4 frames, 0.5 s is 8, 1 s is 16.
constexpr float FRAME = 0.0625f;

// Open moves on to Shown through `next` once its 0.5 s are up. The Close trigger is taken only
// from Shown, while the `*` row lets Open start from Hidden without naming it. Changing a length
// or event time here shifts the frame numbers expected below.
const char* POPUP = R"({
  "default": "Hidden",
  "states": [
    { "name": "Hidden", "clip": { "length": 0 } },
    { "name": "Open", "next": "Shown",
      "clip": { "length": 0.5,
                "tracks": [ { "property": "scale", "keys": [[0, 0], [0.5, 1]] },
                            { "property": "alpha", "keys": [[0, 0], [0.25, 1]] } ],
                "events": [ { "time": 0.25, "function": "Half" }, { "time": 0.5, "function": "Opened" } ] } },
    { "name": "Shown", "clip": { "length": 1, "loop": true,
                                  "events": [ { "time": 0, "function": "Tick" } ] } },
    { "name": "Close", "clip": { "length": 0.25, "events": [ { "time": 0.25, "function": "Disable" } ] } }
  ],
  "transitions": [
    { "from": "*", "trigger": "Open", "to": "Open" },
    { "from": "Shown", "trigger": "Close", "to": "Close" }
  ]
})";

// Members initialise in the order written: the harness comes first because it resets the world the
// popup is then created in.
struct AnimatorTest : ::testing::Test {
    Testing::Harness h;
    GameObject& popup = h.Create("Popup");
    Animator& animator = popup.AddComponent<Animator>();
    std::vector<std::pair<std::string, int64_t>> events;
    // A value the alpha track, running from 0 to 1, cannot produce.
    float alpha = -1;

    void SetUp() override {
        auto controller = AnimatorController::FromJson(POPUP, "popup");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null controller.
        ASSERT_TRUE(controller);
        animator.SetController(controller);
        for (const char* name : {"Half", "Opened", "Tick", "Disable"})
            animator.AddEventHandler(name, [this, name] { events.emplace_back(name, Time::frameCount()); });
        // The scale track reaches the transform without a binding; alpha goes to this setter,
        // which keeps the last value.
        animator.BindProperty("alpha", [this](float v) { alpha = v; });
    }
    // Steps the world directly because the harness's own Step is fixed at 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(FRAME);
    }
};

}  // namespace

TEST_F(AnimatorTest, TriggerStartsTheClipWhichDrivesPropertiesAndFiresEvents) {
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Hidden");
    animator.SetTrigger("Open");
    Frames(1);  // frame 2: enters Open and plays one frame of it
    EXPECT_EQ(animator.currentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(), 0.5f);
    // After 0.0625 s, scale is 0.0625 / 0.5 = 0.125 and alpha is 0.0625 / 0.25 = 0.25.
    EXPECT_NEAR(popup.transform().localScale().x, 0.125f, 1e-6);
    EXPECT_NEAR(alpha, 0.25f, 1e-6);
    Frames(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<std::string, int64_t>{"Half", 5}));
    Frames(4);  // reaches 0.5: Opened, then the next state (whose time-0 event fires on entry)
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], (std::pair<std::string, int64_t>{"Opened", 9}));
    EXPECT_EQ(events[2], (std::pair<std::string, int64_t>{"Tick", 9}));
    EXPECT_EQ(animator.currentStateName(), "Shown");
    EXPECT_EQ(popup.transform().localScale().x, 1);
    // Shown was entered at time 0 on frame 9, so it wraps 16 frames later, on frame 25.
    Frames(16);  // one full loop of Shown
    EXPECT_EQ(events.back(), (std::pair<std::string, int64_t>{"Tick", 25}));
}

TEST_F(AnimatorTest, TriggersWaitForAMatchingTransitionAndCanBeReset) {
    animator.SetTrigger("Close");  // no transition from Hidden
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "Hidden");
    // An unmatched trigger stays set rather than being dropped, hence the reset before the next
    // part.
    EXPECT_TRUE(animator.IsTriggerSet("Close"));
    animator.ResetTrigger("Close");
    // Play jumps straight to a state; no transition leads to Shown.
    animator.Play("Shown");
    animator.SetTrigger("Close");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Close");
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
    // Close has already played one frame, so the third of these reaches its event at 0.25 s.
    Frames(4);
    EXPECT_EQ(events.back().first, "Disable");
    EXPECT_EQ(animator.currentStateName(), "Close");  // no next: holds the last frame
}

TEST_F(AnimatorTest, StateLengthFollowsTheSpeed) {
    animator.Play("Open");
    animator.speed = 2;
    // Length is given in played time, 0.5 / 2 = 0.25 s, so two frames (0.125 s) are half of it.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(), 0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, EveryEventIsAlsoRaisedByName) {
    std::vector<std::string> raised;
    animator.onAnimationEvent.Subscribe([&](const std::string& n) { raised.push_back(n); });
    animator.Play("Open");
    Frames(8);
    EXPECT_EQ(raised, (std::vector<std::string>{"Half", "Opened", "Tick"}));
}

TEST(AnimatorController, BadTextLogsOneWarningWithItsName) {
    Testing::Harness h;
    // Not JSON, a state without a name, and a top level that is not an object. Clearing the log
    // each time keeps the counts separate.
    for (const char* text : {"not json", R"({"states": [ {"clip": {}} ]})", "[]"}) {
        h.Log().Clear();
        EXPECT_FALSE(AnimatorController::FromJson(text, "broken/thing"));
        EXPECT_EQ(h.Log().Count("broken/thing"), 1) << text;
    }
}

TEST(PathAnimation, FollowsTheWaypointsAndRestartsFromTheFirst) {
    Testing::Harness h;
    GameObject& bird = h.Create("Bird");
    auto& path = bird.AddComponent<PathAnimation>();
    path.waypoints = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    path.duration = 1;
    path.ease = Ease::Linear;
    int done = 0;
    path.onComplete.Subscribe([&] { ++done; });
    World::Get().Step(FRAME);  // Start plays it
    // The path is 4 units long, so 8 of its 16 frames cover 2 units and end on the corner.
    for (int i = 0; i < 8; ++i) World::Get().Step(FRAME);
    EXPECT_NEAR(bird.transform().position().x, 2, 1e-5);  // halfway along the length
    EXPECT_NEAR(bird.transform().position().y, 0, 1e-5);
    path.Restart();
    EXPECT_EQ(bird.transform().position(), Vector3::Zero());
    // The first run was cut off halfway, so only this one completes.
    for (int i = 0; i < 17; ++i) World::Get().Step(FRAME);
    EXPECT_EQ(bird.transform().position(), (Vector3{2, 2, 0}));
    EXPECT_EQ(done, 1);
}

TEST(TweenAnimation, RestartPlaysTheDesignedTweenFromItsDesignedStart) {
    Testing::Harness h;
    GameObject& balloon = h.Create("Balloon");
    auto& anim = balloon.AddComponent<TweenAnimation>();
    anim.kind = TweenAnimation::Kind::Scale;
    anim.from = {0.2f, 0.2f, 0.2f};
    anim.useFrom = true;
    anim.to = {1, 1, 1};
    anim.duration = 0.5f;
    anim.ease = Ease::Linear;
    for (int i = 0; i < 12; ++i) World::Get().Step(FRAME);
    EXPECT_EQ(balloon.transform().localScale(), Vector3::One());
    anim.Restart();
    EXPECT_NEAR(balloon.transform().localScale().x, 0.2f, 1e-6);
    // Four of 8 frames is halfway: 0.2 + 0.8 * 0.5 = 0.6.
    for (int i = 0; i < 4; ++i) World::Get().Step(FRAME);
    EXPECT_NEAR(balloon.transform().localScale().x, 0.6f, 1e-5);
    balloon.SetActive(false);  // disabling stops it where it is
    for (int i = 0; i < 8; ++i) World::Get().Step(FRAME);
    EXPECT_NEAR(balloon.transform().localScale().x, 0.6f, 1e-5);
}

TEST_F(AnimatorTest, HidingAndShowingTheObjectStartsOverInTheDefaultState) {
    animator.Play("Shown");
    animator.SetTrigger("Close");
    // Hiding drops the pending trigger; once shown again, the animator is in Hidden rather than
    // back in Shown.
    popup.SetActive(false);
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
    popup.SetActive(true);
    EXPECT_EQ(animator.currentStateName(), "Hidden");
    animator.SetTrigger("Open");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Open");
}

TEST_F(AnimatorTest, AnEventHandlerMayHideTheObject) {
    animator.AddEventHandler("Half", [this] { popup.SetActive(false); });
    animator.Play("Open");
    // Half fires on the fourth frame; the other four would have reached Shown had the animator
    // kept running.
    Frames(8);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(animator.currentStateName(), "Open");  // stopped where the event hid it
}
