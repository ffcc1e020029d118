/*
 * Checks the bit mask and the utility helpers: shuffles, waits by frame and by animation, child
 * handling, rectangles and GUI hit tests. Helpers that work on scene objects run against real
 * ones, with a Harness stepping the frames. Camera, rect, animator and raycaster are small fakes
 * holding just the members the helpers call, so each expected value can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

#include "foundation/EnumMask.h"
#include "foundation/Utility.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Quillfen::Utils::EnumMask;
using Quillfen::Utils::Utility;

TEST(EnumMask, Operations) {
    EnumMask m;
    // Bit 3 alone is 1 << 3 = 8.
    m.Set(3, true);
    EXPECT_EQ(m.Get(), 8);
    EXPECT_TRUE(m.Get(3));
    EXPECT_FALSE(m.Get(2));
    m.Set(3, false);
    EXPECT_TRUE(m.IsAllUnset());
    // 35 % 32 = 3. Bit 3 was cleared just above, so the 8 below can come from this call alone.
    m.Set(35, true);  // index modulo 32
    EXPECT_EQ(m.Get(), 8);
    // Bit 31 is the sign bit, so the whole mask now reads as a negative number.
    m.Set(31, true);
    EXPECT_TRUE(m.Get(31));
    EXPECT_LT(m.Get(), 0);

    // SetAll sets the lowest max bits, with the count taken modulo 32: 36 acts as 4 and gives 15,
    // while 32 acts as 0 and gives an empty mask, not a full one. IsAllSet must agree with SetAll
    // for the same count.
    struct { int max; int32_t mask; } all[] = {{4, 15}, {1, 1}, {0, 0}, {32, 0}, {31, 0x7fffffff}, {36, 15}};
    for (auto [max, mask] : all) {
        SCOPED_TRACE(max);
        EnumMask e;
        e.SetAll(max);
        EXPECT_EQ(e.Get(), mask);
        EXPECT_TRUE(e.IsAllSet(max));
    }
    EnumMask extra(15 | 64);
    EXPECT_FALSE(extra.IsAllSet(4));  // nothing else may be set

    // Both calls change a in place: the union 1100 | 0110 is 1110, and taking out 0100 leaves
    // 1010.
    EnumMask a(0b1100), b(0b0110);
    a.Add(b);
    EXPECT_EQ(a, EnumMask(0b1110));
    a.Substract(0b0100);
    EXPECT_EQ(a.Get(), 0b1010);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.Invert(), ~0b1010);
    a.UnsetAll();
    EXPECT_TRUE(a.IsAllUnset());
}

TEST(Shuffle, ArrayOfOneIsUnchangedAndTwoSwapHalfTheTime) {
    Testing::Harness h(11);
    std::array<int, 1> one{42};
    Utility::Shuffle(one);
    EXPECT_EQ(one[0], 42);
    int swapped = 0;
    for (int i = 0; i < 4000; ++i) {
        int two[2] = {1, 2};
        Utility::Shuffle(two);
        swapped += two[0] == 2;
    }
    // The share of swaps has a standard deviation of sqrt(0.25 / 4000), about 0.008, so the
    // tolerance is five deviations wide.
    EXPECT_NEAR(swapped / 4000.0, 0.5, 0.04);
}

TEST(Shuffle, ArrayIsUniformPermutation) {
    Testing::Harness h(5);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> a{0, 1, 2};
        seen[Utility::Shuffle(a)]++;
    }
    // The map holds just the orders that came up, so the loop below can't notice a missing one;
    // this check does. Each of the 3! = 6 orders is then due 6000 / 6 = 1000 times.
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [perm, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(Shuffle, ListKeepsItsItemsAndReachesManyOrders) {
    Testing::Harness h(3);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> list(6);
        std::iota(list.begin(), list.end(), 0);
        auto& out = Utility::Shuffle(list);
        EXPECT_EQ(&out, &list);
        // Sorting a copy shows that no item was lost or doubled, and leaves the shuffled order
        // intact for use as the map key.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        seen[list]++;
    }
    EXPECT_GT(seen.size(), 100u);  // random, though not uniform
    std::vector<std::string> empty, single{"x"};
    Utility::Shuffle(empty);
    Utility::Shuffle(single);
    EXPECT_EQ(single, std::vector<std::string>{"x"});
}

// Both ends of -4 to 4 are allowed. Zero counts for neither side, so the two counters need not add
// up to 1000.
TEST(Shuffle, RandomComparisonRange) {
    Testing::Harness h(9);
    int negative = 0, positive = 0;
    for (int i = 0; i < 1000; ++i) {
        int c = Utility::RandomComparison(4);
        EXPECT_GE(c, -4);
        EXPECT_LE(c, 4);
        negative += c < 0;
        positive += c > 0;
    }
    EXPECT_GT(negative, 300);
    EXPECT_GT(positive, 300);
}

namespace {
struct Host : Component {};
}  // namespace

TEST(Utility, CallAfterFramesCountsFrames) {
    Testing::Harness h;
    auto& host = h.Create("Host").AddComponent<Host>();
    h.Step();
    int64_t calledAt = -1, zeroAt = -1;
    const int64_t started = Time::frameCount();
    // The callback is due in frame started + 2, so the first Step below must leave calledAt at -1
    // and the second must set it.
    host.StartSequence(Utility::CallAfterFrames(2, [&] { calledAt = Time::frameCount(); }));
    // With 0 frames to wait, the callback runs inside StartSequence itself, before any Step.
    host.StartSequence(Utility::CallAfterFrames(0, [&] { zeroAt = Time::frameCount(); }));
    EXPECT_EQ(zeroAt, started);
    h.Step();
    EXPECT_EQ(calledAt, -1);
    h.Step();
    EXPECT_EQ(calledAt, started + 2);
}

TEST(Utility, ChildrenHelpers) {
    Testing::Harness h;
    auto& parent = h.Create("Parent");
    auto& a = h.Create("A", &parent.transform());
    auto& b = h.Create("B", &parent.transform());
    auto& c = h.Create("C", &parent.transform());
    auto& grandChild = h.Create("G", &a.transform());
    EXPECT_EQ(Utility::GetFirstInactiveChildren(parent.transform()), nullptr);
    grandChild.SetActive(false);  // not a direct child
    parent.SetActive(false);      // inactive in hierarchy, but the children are active themselves
    EXPECT_EQ(Utility::GetFirstInactiveChildren(parent.transform()), nullptr);
    parent.SetActive(true);
    // c is switched off before b, yet b is expected: child order decides, not the order of
    // deactivation.
    c.SetActive(false);
    b.SetActive(false);
    EXPECT_EQ(Utility::GetFirstInactiveChildren(parent.transform()), &b.transform());

    // A Ref tests false once its object is gone, which the plain references a and grandChild could
    // not tell us.
    Ref<GameObject> ra(&a), rg(&grandChild);
    h.Step();
    Utility::DestroyAllChildren(parent.transform());
    h.Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rg);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_TRUE(parent.IsAlive());
}

namespace {
struct FakeCamera {
    // Maps the viewport range 0 to 1 onto a 16 by 9 world around the origin: (0, 0) gives (-8,
    // -4.5) and (1, 1) gives (8, 4.5).
    Vector3 ViewportToWorldPoint(Vector3 v) const { return {-8.f + 16.f * v.x, -4.5f + 9.f * v.y, 0}; }
};
struct FakeRect {
    Vector3 origin;
    Vector3 scale;
    // Corners run bottom left, top left, top right, bottom right. Scale (2, 0.5) turns the 100 by
    // 50 rect into 200 by 25.
    void GetWorldCorners(Vector3 out[4]) const {
        out[0] = origin;
        out[1] = origin + Vector3{0, 50 * scale.y};
        out[2] = origin + Vector3{100 * scale.x, 50 * scale.y};
        out[3] = origin + Vector3{100 * scale.x, 0};
    }
    Rect rect() const { return {-50, -25, 100, 50}; }
    Vector3 lossyScale() const { return scale; }
};
struct FakeAnimator {
    float length;
    float GetCurrentStateLength() const { return length; }
};
struct Hit {
    GameObject* gameObject;
};
struct FakeRaycaster {
    std::vector<Hit> hits;
    // Mutable so that the const RaycastAll can record the point it was asked about.
    mutable Vector2 askedAt{-1, -1};
    std::vector<Hit> RaycastAll(Vector2 p) const {
        askedAt = p;
        return hits;
    }
};
}  // namespace

TEST(Utility, ScreenAndCameraRectangles) {
    EXPECT_EQ(Utility::CameraWorldRect(FakeCamera{}), (Rect{-8, -4.5f, 16, 9}));
    EXPECT_EQ(Utility::ToWorldRect(FakeRect{{10, 20, 0}, {2, 0.5f, 1}}), (Rect{10, 20, 200, 25}));
}

TEST(Utility, IsOverGUIUsesTheFirstTouchOrTheMouse) {
    Testing::Harness h;
    auto& button = h.Create("Button");
    button.layer = "UI";
    auto& world = h.Create("Balloon");
    FakeRaycaster es;
    Input::FeedMouseMove({30, 40});
    h.Step();
    EXPECT_FALSE(Utility::IsOverGUI(es));
    EXPECT_EQ(es.askedAt, (Vector2{30, 40}));
    // A hit without an object must be passed over, not followed.
    es.hits = {{&world}, {nullptr}};
    EXPECT_FALSE(Utility::IsOverGUI(es));
    // The UI object comes second, so looking at the first hit alone would miss it.
    es.hits = {{&world}, {&button}};
    Input::FeedTouch(0, TouchPhase::Began, {5, 6});
    h.Step();
    EXPECT_TRUE(Utility::IsOverGUI(es));
    EXPECT_EQ(es.askedAt, (Vector2{5, 6}));
}

TEST(Utility, WaitForAnimationWaitsTheStateLengthInGameTime) {
    Testing::Harness h;
    auto& host = h.Create("Host").AddComponent<Host>();
    bool done = false;
    // The lambda captures nothing: parameters are copied into the coroutine frame, while captures
    // would stay in the lambda object, which the coroutine does not keep alive.
    auto seq = [](FakeAnimator a, bool* flag) -> Sequence {
        co_await Utility::WaitForAnimation(a);
        *flag = true;
    };
    // At half speed a state of 1 s lasts 2 s of running time: unfinished at 1.9 s, finished at
    // 2.05 s.
    Time::SetTimeScale(0.5f);
    host.StartSequence(seq(FakeAnimator{1.f}, &done));
    h.RunSeconds(1.9f);
    EXPECT_FALSE(done);
    h.RunSeconds(0.15f);
    EXPECT_TRUE(done);
}
