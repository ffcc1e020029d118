/*
 * Checks the order in which renderers are drawn and how a camera maps between viewport, screen and
 * world points. The drawing tests create squares, build a draw list and compare the object names
 * in its order. Sorting layers, the app description and the screen size are global, so tests that
 * change the layers reset them, and the one that describes another app puts the old description
 * back.
 */
#include <gtest/gtest.h>

#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

using namespace Engine;
using RenderTest::MakeSquare;

namespace {
// Resets the global layers on entry and again on leaving the scope, so a test neither inherits
// another's layers nor passes on its own, even when it returns early.
struct SortingLayerReset {
    SortingLayerReset() { SortingLayers::Reset(); }
    ~SortingLayerReset() { SortingLayers::Reset(); }
};
std::vector<std::string> DrawOrder() {
    DrawList list;
    list.Build();
    std::vector<std::string> names;
    // The list holds drawables, so the cast crosses over to the Component side to reach the
    // object's name; every drawable here must also be a Component.
    for (auto& item : list.items()) names.push_back(dynamic_cast<Component*>(item.drawable)->gameObject().name());
    return names;
}
}  // namespace

// The layer outweighs the order: bgHigh at 100 is still drawn first and fg at -5 last. The two
// squares that tie on Balloons and 1 keep the order they were created in.
TEST(DrawList, SortsByLayerThenOrderThenCreation) {
    Testing::Harness h;
    SortingLayerReset layers;
    MakeSquare("fg", {1, 1, 1, 1}, {}, 1, "Foreground", -5);
    MakeSquare("balloonHigh", {1, 1, 1, 1}, {}, 1, "Balloons", 3);
    MakeSquare("bgHigh", {1, 1, 1, 1}, {}, 1, "Background", 100);
    MakeSquare("balloonLowA", {1, 1, 1, 1}, {}, 1, "Balloons", 1);
    MakeSquare("balloonLowB", {1, 1, 1, 1}, {}, 1, "Balloons", 1);
    MakeSquare("default", {1, 1, 1, 1}, {}, 1, "Default", 0);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"bgHigh", "default", "balloonLowA", "balloonLowB", "balloonHigh", "fg"}));
}

TEST(DrawList, LeavesOutWhatCannotBeSeen) {
    Testing::Harness h;
    MakeSquare("shown", {1, 1, 1, 1}, {}, 1);
    MakeSquare("transparent", {1, 1, 1, 0}, {}, 1);
    MakeSquare("inactive", {1, 1, 1, 1}, {}, 1).gameObject().SetActive(false);
    MakeSquare("disabled", {1, 1, 1, 1}, {}, 1).SetEnabled(false);
    MakeSquare("noSprite", {1, 1, 1, 1}, {}, 1).sprite.reset();
    // Never played, so it has no particles to draw.
    World::Get().CreateObject("idleParticles").AddComponent<ParticleSystem>();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown"}));
}

TEST(SortingLayers, RegisteredOrderDecidesAndUnknownNamesDrawWithDefault) {
    Testing::Harness h;
    SortingLayerReset layers;
    auto& a = MakeSquare("a", {1, 1, 1, 1}, {}, 1, "Clouds", 0);
    auto& b = MakeSquare("b", {1, 1, 1, 1}, {}, 1, "Default", 1);
    // An unknown name takes the index of Default, so only the orders 0 and 1 separate the two
    // squares.
    EXPECT_EQ(a.SortingLayerIndex(), SortingLayers::IndexOf("Default"));
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h.Log().Count("unknown sorting layer 'Clouds'"), 1);

    // The square made earlier moves as well, so its layer name has to be looked up again after the
    // layers change.
    SortingLayers::Register("Clouds");  // now in front of everything
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "a"}));
    SortingLayers::SetOrder({"Clouds", "UI"});  // Default appended last
    EXPECT_EQ(SortingLayers::Names().back(), "Default");
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b"}));
    (void)b;
}

TEST(SortingLayers, StartAsTheDescribedAppsLayers) {
    Testing::Harness h;
    // A copy, because Describe replaces the global description. The checks below are EXPECTs,
    // which carry on after a failure, so the restore at the end is still reached.
    const AppDescription saved = Application::Description();
    AppDescription app;
    app.sortingLayers = {"Sky", "Kites", "UI"};
    Application::Describe(app);
    // Must come after Describe, since Reset takes the layers from the current description. Its
    // destructor runs after the saved description is back, and so restores that app's layers.
    SortingLayerReset layers;
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Sky", "Kites", "UI", "Default"}));
    MakeSquare("kite", {1, 1, 1, 1}, {}, 1, "Kites", 0);
    MakeSquare("sky", {1, 1, 1, 1}, {}, 1, "Sky", 5);
    MakeSquare("balloon", {1, 1, 1, 1}, {}, 1, "Balloons", 0);  // not this app's: drawn with Default
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"sky", "kite", "balloon"}));
    EXPECT_EQ(h.Log().Count("unknown sorting layer 'Balloons'"), 1);
    Application::Describe(saved);
}

// The viewport runs from 0,0 at the bottom left to 1,1 at the top right, and world is the point
// expected there; size is half the visible height in world units.
struct CameraCase {
    int width, height;
    float size;
    Vector3 cameraPosition;
    Vector3 viewport;
    Vector3 world;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, ViewportWorldAndScreenAgree) {
    Testing::Harness h;
    const auto& c = GetParam();
    // Set for each case because the visible width follows from the screen's aspect.
    Screen::SetSize(c.width, c.height);
    auto& cam = RenderTest::MakeCamera(c.size);
    cam.transform().SetPosition(c.cameraPosition);
    Vector3 w = cam.ViewportToWorldPoint(c.viewport);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    // Pixels get a wider tolerance than world units: -8.8889 is rounded by about 0.00001 units,
    // which at 72 pixels per unit is about 0.0008 pixels.
    Vector3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.viewport.x * c.width, 1e-2);
    EXPECT_NEAR(s.y, c.viewport.y * c.height, 1e-2);
    // Starts from the computed screen point, so this checks the round trip.
    Vector3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    Vector3 v = cam.WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5);
}

// The expected point is the camera position plus (viewport - 0.5) times the visible extent. For
// 1000 x 500 at size 10 the view is 40 by 20 units, so viewport 0.25 gives x = 3 - 0.25 * 40 = -7,
// and 0.5 leaves y at the camera's -2.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraConversion,
                         ::testing::Values(
                             // Landscape 16:9: 10 units high, 17.78 wide.
                             CameraCase{1280, 720, 5, {0, 0, -10}, {0, 0, 0}, {-8.8889f, -5, 0}},
                             CameraCase{1280, 720, 5, {0, 0, -10}, {1, 1, 0}, {8.8889f, 5, 0}},
                             CameraCase{1280, 720, 5, {0, 0, -10}, {0.5f, 0.5f, 0}, {0, 0, 0}},
                             // Portrait: the height still spans 2 x size.
                             CameraCase{720, 1280, 5, {0, 0, -10}, {1, 0.75f, 0}, {2.8125f, 2.5f, 0}},
                             // A moved camera and a larger size.
                             CameraCase{1000, 500, 10, {3, -2, -10}, {0.25f, 0.5f, 0}, {-7, -2, 0}},
                             // A window shrunk to one pixel keeps working.
                             CameraCase{1, 1, 5, {0, 0, -10}, {1, 1, 0}, {5, 5, 0}}));

TEST(Camera, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    Testing::Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    // Has no tag, yet is found while it is the only camera.
    auto& other = World::Get().CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &other);
    auto& tagged = RenderTest::MakeCamera();
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
    // The destroyed camera stops counting at once, without a step in between; the tagged one is
    // still inactive, so no camera is left.
    World::Get().Destroy(other.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
