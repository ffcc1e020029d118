/*
 * Sends simulated pointer input through the event system and checks which object receives it and
 * in what order. A test queues a press, move or release with the pointer driver and then steps the
 * world, since the input is handled during the step. Small listener components record what reaches
 * them, and buttons count clicks through a subscribed callback. The cases cover overlapping
 * canvases, dragging, sliders, world objects behind the interface and several fingers at once.
 */
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/Slider.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/ui/UiTestSupport.h"

using namespace Engine;
using Engine::UI::PointerDriver;

namespace {
// Records the pointer notifications it gets, with positions.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Names are kept in the order of arrival, so a test can compare the whole course of a gesture
    // in one check.
    std::vector<std::string> events;
    std::vector<Vector2> dragPositions;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData& e) override {
        events.push_back("drag");
        // Positions are kept for drag events only, so this list is shorter than the list of
        // events.
        dragPositions.push_back(e.position);
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

// Only presses: what a balloon listens for.
class PressCounter : public Component, public IPointerDownHandler {
public:
    int presses = 0;
    void OnPointerDown(const PointerEventData&) override { ++presses; }
};

// A complete tap takes two frames, so the press is handled before the release arrives. The harness
// is held by reference and has to outlive the tap object.
struct Tap {
    Testing::Harness& h;
    void operator()(Vector2 p, int finger = -1) {
        PointerDriver::Press(p, finger);
        h.Step();
        PointerDriver::Release(p, finger);
        h.Step();
    }
};

// The button covers 100 x 50 from (x, y). The callback keeps the pointer to the counter, so the
// counter must still exist whenever the button is clicked.
Button& MakeButton(const std::string& name, Transform& parent, float x, float y, int* clicks) {
    auto& img = UiTest::MakeImage(name, parent, x, y, 100, 50, {1, 1, 1, 1});
    auto& b = img.gameObject().AddComponent<Button>();
    b.onClick.Subscribe([clicks] { ++*clicks; });
    return b;
}
}  // namespace

TEST(EventSystem, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    Testing::Harness h;
    EventSystem::EnsureExists();
    auto& canvas = UiTest::MakeCanvas("Canvas");
    int clicks = 0;
    auto& button = MakeButton("Play", canvas.transform(), 100, 100, &clicks);
    Tap tap{h};
    // The button spans x from 100 to 200 and y from 100 to 150, so this is its centre.
    tap({150, 125});
    EXPECT_EQ(clicks, 1);
    tap({150, 125}, 3);  // a finger works the same
    EXPECT_EQ(clicks, 2);
    tap({50, 50});  // beside it
    EXPECT_EQ(clicks, 2);

    // Pressed look while held; released outside: no click.
    PointerDriver::Press({150, 125});
    // The press and release are written out here because the tap would release before the held
    // state could be looked at.
    h.Step();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.targetGraphic->stateTint, button.pressedColor);
    PointerDriver::Release({400, 400});
    h.Step();
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 2);

    // Not interactable itself, or through its canvas group.
    button.SetInteractable(false);
    // This tap and the one under the disabled group are judged together: the count must still be 2
    // after both.
    tap({150, 125});
    EXPECT_EQ(button.targetGraphic->stateTint, button.disabledColor);
    button.SetInteractable(true);
    // The group sits on the canvas, above the button, so the button itself stays interactable and
    // is blocked only by its ancestor.
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    tap({150, 125});
    EXPECT_EQ(clicks, 2);
    group.interactable = true;
    tap({150, 125});
    EXPECT_EQ(clicks, 3);
}

TEST(EventSystem, TopCanvasWinsAndGroupsThatDoNotBlockLetPressesThrough) {
    Testing::Harness h;
    EventSystem& es = EventSystem::EnsureExists();
    auto& upper = UiTest::MakeCanvas("Upper", 10);
    auto& lower = UiTest::MakeCanvas("Lower", 2);
    int upperClicks = 0, lowerClicks = 0;
    // Both buttons cover the same area, so only the sorting orders 10 and 2 decide which one is
    // hit.
    MakeButton("UpperButton", upper.transform(), 100, 100, &upperClicks);
    MakeButton("LowerButton", lower.transform(), 100, 100, &lowerClicks);
    Tap tap{h};
    tap({120, 120});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_TRUE(es.IsPointerOverGameObject());

    // The upper button is still there, but its group no longer stops presses, so the same point
    // now reaches the lower canvas.
    upper.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    tap({120, 120});
    EXPECT_EQ(lowerClicks, 1);

    // With the lower canvas switched off as well, no interface object is left under the pointer.
    lower.raycasterEnabled = false;
    tap({120, 120});
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_FALSE(es.IsPointerOverGameObject());

    // Within one canvas the later sibling is drawn, and hit, on top.
    lower.raycasterEnabled = true;
    int laterClicks = 0;
    // It spans x from 120 to 220 and overlaps the lower button, which ends at 200; the point (150,
    // 120) lies in both.
    MakeButton("Later", lower.transform(), 120, 100, &laterClicks);
    tap({150, 120});
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(lowerClicks, 1);
    // Images that are not raycast targets are ignored.
    auto& cover = UiTest::MakeImage("Cover", lower.transform(), 0, 0, 400, 400, {0, 0, 0, 0.5f});
    cover.raycastTarget = false;
    tap({150, 120});
    EXPECT_EQ(laterClicks, 2);
}

TEST(EventSystem, DragsStartPastTheThresholdAndFollowThePointer) {
    Testing::Harness h;
    EventSystem& es = EventSystem::EnsureExists();
    es.SetPixelDragThreshold(10);
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& rec = UiTest::MakeImage("Card", canvas.transform(), 100, 100, 100, 100, {1, 1, 1, 1}).gameObject().AddComponent<Recorder>();
    PointerDriver::Press({120, 120});
    h.Step();
    // 6 px from the press is less than the threshold of 10, so neither a begin nor a drag may be
    // sent.
    PointerDriver::Move({126, 120});  // under the threshold
    h.Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down"}));
    // About 22 px from the press: the drag begins and its first drag event follows in the same
    // frame.
    PointerDriver::Move({140, 130});
    h.Step();
    PointerDriver::Move({300, 300});  // far outside the card: the drag stays with it
    h.Step();
    PointerDriver::Release({300, 300});
    h.Step();
    // The release is off the card, so there is no click, and the up comes before the end of the
    // drag.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(rec.dragPositions, (std::vector<Vector2>{{140, 130}, {300, 300}}));

    // Released back over it after a drag: a click as well.
    rec.events.clear();
    PointerDriver::Press({120, 120});
    h.Step();
    PointerDriver::Move({160, 120});
    h.Step();
    // The card spans 100 to 200 on both axes, so this release is still over it, and the click
    // comes between the up and the end.
    PointerDriver::Release({160, 120});
    h.Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));
}

TEST(EventSystem, SliderFollowsTheDragAlongItsLength) {
    Testing::Harness h;
    EventSystem::EnsureExists();
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& rect = UiTest::MakeRect("Slider", canvas.transform(), 100, 100, 200, 20);
    rect.gameObject().AddComponent<Image>();  // the track: what the pointer hits
    auto& slider = rect.gameObject().AddComponent<Slider>();
    auto& fill = UiTest::MakeRect("Fill", rect, 0, 0, 0, 0);
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // The fill covers a quarter of the 200 wide track, which is 50. This change is the first value
    // recorded.
    slider.SetValue(0.25f);
    EXPECT_NEAR(fill.size().x, 50, 1e-3);
    // The track starts at x = 100, so the press gives (150 − 100) / 200 = 0.25. The slider already
    // has that value, and no notification is added.
    PointerDriver::Press({150, 110});
    h.Step();
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
    PointerDriver::Move({250, 110});  // sliders need no threshold, but this is past it anyway
    h.Step();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
    // This is 100 px beyond the right end, so the value is limited to 1. The recorded values are
    // then 0.25, 0.75 and 1.
    PointerDriver::Move({400, 110});
    h.Step();
    PointerDriver::Release({400, 110});
    h.Step();
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
    EXPECT_NEAR(fill.size().x, 200, 1e-3);
    EXPECT_EQ(values.size(), 3u);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(values.size(), 3u);
}

namespace {
// The layer and the order within it decide which balloon counts as on top; the collider's circle
// decides where it can be hit.
PressCounter& MakeBalloon(const std::string& name, Vector3 at, const std::string& layer, int order) {
    auto& sr = RenderTest::MakeSquare(name, {1, 0, 0, 1}, at, 2, layer, order);
    sr.gameObject().AddComponent<CircleCollider2D>().SetRadius(0.5f);  // scaled by 2: 1 unit
    return sr.gameObject().AddComponent<PressCounter>();
}
}  // namespace

TEST(EventSystem, PressOnOverlappingBalloonsReachesTheTopmostOnly) {
    Testing::Harness h;
    EventSystem::EnsureExists();
    RenderTest::MakeCamera(5);
    auto& low = MakeBalloon("low", {0, 0, 0}, "Balloons", 5);
    auto& high = MakeBalloon("high", {0.5f, 0, 0}, "Balloons", 6);
    auto& front = MakeBalloon("front", {-0.5f, 0, 0}, "Foreground", -100);
    auto& behind = MakeBalloon("behind", {0, 0.5f, 0}, "Background", 1000);
    h.Step();
    Tap tap{h};
    // The point is 0.2, 0.3, 0.7 and about 0.54 from the centres of low, high, front and behind,
    // all within the radius of 1. The layer counts before the order: front wins at −100 in its
    // layer, and behind loses despite its 1000.
    tap(PointerDriver::WorldToScreen({0.2f, 0, 0}));  // inside all four
    EXPECT_EQ(front.presses, 1);
    EXPECT_EQ(high.presses + low.presses + behind.presses, 0);
    // With the front one inactive, the two left in the same layer are decided by their order, 6
    // over 5.
    front.gameObject().SetActive(false);
    tap(PointerDriver::WorldToScreen({0.2f, 0, 0}));
    EXPECT_EQ(high.presses, 1);
    EXPECT_EQ(low.presses + behind.presses, 0);
    // High is about 1.3 away and out of reach, while low is about 0.82 and behind about 0.85 away.
    // The layer decides again, for low.
    tap(PointerDriver::WorldToScreen({-0.8f, 0.2f, 0}));  // only low and behind
    EXPECT_EQ(low.presses, 1);
    EXPECT_EQ(behind.presses, 0);
}

TEST(EventSystem, ButtonOverTheWorldTakesThePressAndTheWorldNothing) {
    Testing::Harness h;
    EventSystem& es = EventSystem::EnsureExists();
    RenderTest::MakeCamera(5);
    // This is the foremost of the world objects by layer and order, yet the interface must still
    // come before it.
    auto& balloon = MakeBalloon("balloon", {0, 0, 0}, "Foreground", 1000);
    auto& canvas = UiTest::MakeCanvas("Canvas");
    int clicks = 0;
    // The camera has to exist first, because it defines where the world's origin appears on the
    // screen. The button is then centred on that point.
    Vector2 centre = PointerDriver::WorldToScreen({0, 0, 0});
    MakeButton("Pause", canvas.transform(), centre.x - 50, centre.y - 25, &clicks);
    h.Step();
    Tap tap{h};
    tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(balloon.presses, 0);
    // The button reaches 25 px above its centre, so 40 px is clear of it.
    PointerDriver::Move(centre + Vector2{0, 40});  // on the balloon, off the button
    h.Step();
    EXPECT_FALSE(es.IsPointerOverGameObject());
    // The raycast finds the balloon although the pointer is not reported as over an object: that
    // question is answered for the interface, not for the world.
    EXPECT_TRUE(es.Raycast(centre + Vector2{0, 40}).gameObject == &balloon.gameObject());
    tap(centre + Vector2{0, 40});
    EXPECT_EQ(balloon.presses, 1);
}

TEST(EventSystem, TwoFingersPressTwoButtonsUnlessMultiTouchIsOff) {
    Testing::Harness h;
    EventSystem& es = EventSystem::EnsureExists();
    auto& canvas = UiTest::MakeCanvas("Canvas");
    int left = 0, right = 0;
    MakeButton("Left", canvas.transform(), 100, 100, &left);
    MakeButton("Right", canvas.transform(), 400, 100, &right);
    auto twoFingers = [&] {
        // Both fingers go down before the step, so the two presses are handled in the same frame.
        PointerDriver::Press({150, 125}, 0);
        PointerDriver::Press({450, 125}, 1);
        h.Step();
        EXPECT_EQ(es.IsPointerOverGameObject(1), Input::multiTouchEnabled());  // an unreported finger is nowhere
        PointerDriver::Release({150, 125}, 0);
        PointerDriver::Release({450, 125}, 1);
        h.Step();
        h.Step();
    };
    twoFingers();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    Input::SetMultiTouchEnabled(false);
    // With multi-touch off only the first finger counts: the left button gets its second click and
    // the right one stays at 1.
    twoFingers();
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
    EXPECT_FALSE(es.IsPointerOverGameObject(5));  // no such finger
}
