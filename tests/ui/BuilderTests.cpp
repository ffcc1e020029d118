/*
 * Builds small interfaces with the builder functions and checks them both as geometry and as drawn
 * pixels. The placement test runs each case on three screens: it builds a canvas, an optional
 * parent and a red image, steps one frame, renders offscreen, then compares the corners and probes
 * the picture around the edges. The second test covers the defaults and a button's tint and
 * clicks, sending pointer input before a step and rendering after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Engine::UI::PointerDriver;
using RenderTest::Near;
namespace Anchor = Engine::UI::Anchor;
namespace Pivot = Engine::UI::Pivot;

namespace {

const Color RED{1, 0, 0, 1}, BLACK{0, 0, 0, 1}, WHITE{1, 1, 1, 1};
// With match at 0.5 the width and height ratios count equally, which gives the square root of
// their product as the scale.
constexpr UI::CanvasScaler DESIGN{.referenceResolution = {1280, 720}, .match = 0.5f};

// A scaler left at its defaults stands for a screen without a reference resolution; the test tells
// the two apart by whether the reference width is above 0.
struct ScreenSetup {
    int width, height;
    UI::CanvasScaler scaler;
};

struct PlacementCase {
    const char* what;
    std::optional<UI::RectDef> parent;  // under the canvas; the case's rectangle goes inside it
    UI::RectDef def;
    // Expected screen rectangles (pixels, origin bottom left): on the 1280 x 720 design screen,
    // on 1024 x 768 scaled from the design (factor sqrt(0.8 * 16/15) = 0.92376), and on
    // 1024 x 768 without a reference (one unit per pixel).
    Rect design, scaled, pixels;
};

// GoogleTest finds this function through the parameter's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

Rect ScreenRect(const RectTransform& r) {
    // Corner 0 is the bottom left and corner 2 the top right; two opposite corners are enough
    // because the rectangles are not rotated.
    Vector3 c[4];
    r.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Red where the rectangle is, black around it: probes 2 px inside and outside each edge's middle.
void ExpectDrawnAt(const OffscreenBackend& target, Rect r, int width, int height, const std::string& what) {
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const struct { float x, y; bool inside; } probes[] = {
        {r.x + 2, cy, true}, {r.xMax() - 2, cy, true}, {cx, r.y + 2, true}, {cx, r.yMax() - 2, true},
        {r.x - 2, cy, false}, {r.xMax() + 2, cy, false}, {cx, r.y - 2, false}, {cx, r.yMax() + 2, false},
    };
    for (const auto& p : probes) {
        // A rectangle that touches the screen's edge has no pixel outside it there. The bottom
        // strip starts at x = 0, so its outer left probe would be at −2 and is left out.
        if (p.x < 0 || p.y < 0 || p.x >= float(width) || p.y >= float(height)) continue;
        EXPECT_TRUE(Near(target.PixelAt(int(p.x), int(p.y)), p.inside ? RED : BLACK))
            << what << ": pixel (" << int(p.x) << ", " << int(p.y) << ") should be " << (p.inside ? "red" : "black");
    }
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, AnchorsAndPivotsGiveTheScreenRectangleOnEachScreen) {
    const auto& c = GetParam();
    for (const ScreenSetup screen : {ScreenSetup{1280, 720, DESIGN}, ScreenSetup{1024, 768, DESIGN}, ScreenSetup{1024, 768, {}}}) {
        // The width alone picks out the design screen. The two 1024 x 768 setups differ only in
        // whether a reference resolution is set.
        const Rect expected = screen.width == 1280 ? c.design : screen.scaler.referenceResolution.x > 0 ? c.scaled : c.pixels;
        const std::string what = std::string(c.what) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                 (screen.scaler.referenceResolution.x > 0 ? " scaled" : " in pixels");
        // The harness and the backend are made anew for each screen, so no canvas or camera is
        // left over from the one before.
        Testing::Harness h;
        OffscreenBackend target;
        std::string error;
        ASSERT_TRUE(target.OpenSize(screen.width, screen.height, error)) << error;
        // The camera clears to black, which is the colour the outer probes expect.
        RenderTest::MakeCamera(5, BLACK);
        Canvas& canvas = UI::Canvas({.scaler = screen.scaler});
        // A pointer, because it may be moved on to the case's own parent rectangle; the image is
        // then placed inside whichever was chosen last.
        Transform* parent = &canvas.transform();
        if (c.parent) parent = &UI::Rect(*parent, *c.parent).transform();
        Image& image = UI::Image(*parent, {.rect = c.def, .color = RED});
        // The frame has to run before the picture is drawn and the corners are read, so that both
        // show the same finished layout.
        h.Step();
        target.Render();

        const Rect got = ScreenRect(*image.rectTransform());
        EXPECT_NEAR(got.x, expected.x, 0.01) << what;
        EXPECT_NEAR(got.y, expected.y, 0.01) << what;
        EXPECT_NEAR(got.width, expected.width, 0.01) << what;
        EXPECT_NEAR(got.height, expected.height, 0.01) << what;
        // The probes are placed from the expected rectangle and not from the measured one, so the
        // drawing is checked independently of the reported corners.
        ExpectDrawnAt(target, expected, screen.width, screen.height, what);
    }
}

// Tracing the first case on the design screen: the anchor is at (640, 720) and the centre 190
// below it at y = 530, so the left edge is 640 − 230 = 410 and the bottom 530 − 23 = 507. In the
// hanging case the strip's top-left corner is (0, 210), so the bottom centre lands on (190, 140)
// and the left edge on 190 − 115 = 75. A negative size under stretched anchors is a margin: 260 −
// 32 = 228.
INSTANTIATE_TEST_SUITE_P(
    Builder, Placement,
    ::testing::Values(
        PlacementCase{"bar at the top centre", {}, {.anchor = Anchor::TopCenter, .pos = {0, -190}, .size = {460, 46}},
                      {410, 507, 460, 46}, {299.54f, 571.24f, 424.93f, 42.49f}, {282, 555, 460, 46}},
        PlacementCase{"strip along the bottom", {}, {.anchor = Anchor::BottomStretch, .pivot = Pivot::BottomCenter, .size = {0, 210}},
                      {0, 0, 1280, 210}, {0, 0, 1024, 193.99f}, {0, 0, 1024, 210}},
        PlacementCase{"hanging from the strip's top-left corner by its bottom",
                      UI::RectDef{.anchor = Anchor::BottomStretch, .pivot = Pivot::BottomCenter, .size = {0, 210}},
                      {.anchor = Anchor::TopLeft, .pivot = Pivot::BottomCenter, .pos = {190, -70}, .size = {230, 270}},
                      {75, 140, 230, 270}, {69.28f, 129.33f, 212.46f, 249.42f}, {75, 140, 230, 270}},
        PlacementCase{"margins inside a centred box", UI::RectDef{.anchor = Anchor::Center, .size = {260, 76}}, {.size = {-32, -16}},
                      {526, 330, 228, 60}, {406.69f, 356.29f, 210.62f, 55.43f}, {398, 354, 228, 60}},
        PlacementCase{"near the bottom-right corner", {}, {.anchor = Anchor::BottomRight, .pos = {-120, 26}, .size = {220, 40}},
                      {1050, 6, 220, 40}, {811.54f, 5.54f, 203.23f, 36.95f}, {794, 6, 220, 40}},
        PlacementCase{"defaults fill the parent",
                      UI::RectDef{.anchor = Anchor::TopLeft, .pivot = Pivot::TopLeft, .pos = {20, -20}, .size = {300, 100}}, {},
                      {20, 600, 300, 100}, {18.48f, 657.15f, 277.13f, 92.38f}, {20, 648, 300, 100}}));

// Defaults: an image fills its parent and takes touches; a button tints its image while pressed
// and clicks only when released over it.
TEST(Builder, DefaultsFillTheParentAndAButtonShowsItsPress) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(1024, 768, error)) << error;
    RenderTest::MakeCamera(5, BLACK);
    EventSystem::EnsureExists();
    Canvas& canvas = UI::Canvas({.name = "Screen", .scaler = DESIGN});
    // No rectangle is given, so the image must cover the canvas; the probes near opposite corners
    // of the screen check that.
    Image& panel = UI::Image(canvas.transform(), {.color = RED});
    // The button has no colour of its own here and shows white, which sets it apart from the red
    // panel behind it.
    Button& button = UI::Button(panel.transform(), {.rect = {.name = "Go", .anchor = Anchor::Center, .size = {200, 100}}});
    int clicks = 0;
    button.onClick.Subscribe([&clicks] { ++clicks; });
    h.Step();
    target.Render();
    EXPECT_EQ(panel.gameObject().name(), "Image");
    EXPECT_EQ(canvas.gameObject().name(), "Screen");
    for (Vector2 p : {Vector2{1, 1}, Vector2{1022, 766}, Vector2{100, 700}}) EXPECT_TRUE(Near(target.PixelAt(int(p.x), int(p.y)), RED));
    EXPECT_TRUE(Near(target.PixelAt(512, 384), WHITE));

    PointerDriver::Press({512, 384});
    // The press takes effect during the step, so the tint can only be seen in a picture rendered
    // after it.
    h.Step();
    target.Render();
    EXPECT_TRUE(Near(target.PixelAt(512, 384), {0.78f, 0.78f, 0.78f, 1}));  // the pressed tint
    PointerDriver::Release({512, 384});
    h.Step();
    target.Render();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Near(target.PixelAt(512, 384), WHITE));

    // Pressed on the button, released on the panel around it: no click.
    PointerDriver::Press({512, 384});
    h.Step();
    // The button is 200 units wide at a scale of 0.92376, so it reaches about 92 px from its
    // centre. 120 px to the right is off the button but still on the panel.
    PointerDriver::Release({512 + 120, 384});
    h.Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
