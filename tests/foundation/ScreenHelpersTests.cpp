// The screen helpers of Utility with the engine's own camera, interface rectangles, event
// system and animator.
#include <gtest/gtest.h>

#include "foundation/Utility.h"
#include "platform/render/Camera.h"
#include "platform/tween/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerDriver.h"
#include "tests/support/Harness.h"
#include "tests/ui/UiTestSupport.h"

using namespace Engine;
using Quillfen::Utils::Utility;

TEST(ScreenHelpers, CameraWorldRectCoversWhatTheCameraShows) {
    Testing::Harness h;
    Screen::SetSize(1280, 720);
    auto& cam = h.Create("Camera").AddComponent<Camera>();
    cam.orthographicSize = 5;
    cam.transform().SetPosition({2, 1, -10});
    // The visible height is twice orthographicSize, so 10, and the width is 10 * 1280 / 720, about
    // 17.78. The rectangle starts at its lower left corner: 2 - 8.89 = -6.89 and 1 - 5 = -4.
    Rect r = Utility::CameraWorldRect(cam);
    EXPECT_NEAR(r.x, 2 - 5 * 1280.f / 720.f, 1e-3);
    EXPECT_NEAR(r.y, -4, 1e-3);
    EXPECT_NEAR(r.width, 10 * 1280.f / 720.f, 1e-3);
    EXPECT_NEAR(r.height, 10, 1e-3);
}

TEST(ScreenHelpers, ToWorldRectScalesTheRectangle) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& rect = UiTest::MakeRect("Panel", canvas.transform(), 40, 30, 100, 50);
    rect.SetLocalScale({2, 0.5f, 1});
    // Brings the layout up to date before the corners are read, as no Step has run.
    Canvas::ForceUpdateCanvases();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Rect r = Utility::ToWorldRect(rect);
    EXPECT_FLOAT_EQ(r.x, corners[0].x);
    EXPECT_FLOAT_EQ(r.y, corners[0].y);
    // lossyScale combines the panel's own scale with those of its parents, so the scale of the
    // canvas is included along with the 2 and the 0.5.
    EXPECT_NEAR(r.width, 100 * rect.lossyScale().x, 1e-3);
    EXPECT_NEAR(r.height, 50 * rect.lossyScale().y, 1e-3);
}

TEST(ScreenHelpers, IsOverGUIWithTheEventSystem) {
    Testing::Harness h;
    EventSystem& es = EventSystem::EnsureExists();
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& image = UiTest::MakeImage("Button", canvas.transform(), 100, 100, 100, 50, {1, 1, 1, 1});
    image.gameObject().layer = "UI";
    Canvas::ForceUpdateCanvases();
    Input::FeedMouseMove({120, 120});
    // The fed position reaches the event system in the next frame, so each mouse move needs a Step
    // before the query.
    h.Step();
    EXPECT_TRUE(Utility::IsOverGUI(es));
    Input::FeedMouseMove({600, 500});
    h.Step();
    EXPECT_FALSE(Utility::IsOverGUI(es));
    image.gameObject().layer = "Default";
    Input::FeedMouseMove({120, 120});
    h.Step();
    EXPECT_FALSE(Utility::IsOverGUI(es));  // hit, but not on the interface layer
}

namespace {
// Has no behaviour of its own; it gives the sequence a component to run on.
struct Host : Component {};
}  // namespace

TEST(ScreenHelpers, WaitForAnimationWaitsTheCurrentStateLength) {
    Testing::Harness h;
    auto controller = AnimatorController::FromJson(R"({"default": "Open",
        "states": [{"name": "Open", "clip": {"length": 0.75}}]})", "Popup");
    ASSERT_TRUE(controller);
    auto& go = h.Create("Popup");
    auto& animator = go.AddComponent<Animator>();
    animator.SetController(controller);
    auto& host = go.AddComponent<Host>();
    bool done = false;
    // Captures nothing and takes pointers as parameters, because parameters are copied into the
    // coroutine frame while captures would stay in the lambda object.
    auto seq = [](Animator* a, bool* flag) -> Sequence {
        co_await Utility::WaitForAnimation(*a);
        *flag = true;
    };
    host.StartSequence(seq(&animator, &done));
    // The clip lasts 0.75 s, so the wait still runs at 0.7 s and is over at 0.8 s.
    h.RunSeconds(0.7f);
    EXPECT_FALSE(done);
    h.RunSeconds(0.1f);
    EXPECT_TRUE(done);
}
