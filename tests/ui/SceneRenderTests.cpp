#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/ui/UiTestSupport.h"

using namespace Engine;
using RenderTest::Near;

namespace {
const Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, GREEN{0, 1, 0, 1}, YELLOW{1, 1, 0, 1}, WHITE{1, 1, 1, 1}, BLACK{0, 0, 0, 1};
}

// Two sorting layers of sprites, a camera-space canvas among them and overlay canvases above.
TEST(SceneRender, SpritesInTwoLayersAndInterfaceOverThemDrawInOrder) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(400, 200, error)) << error;
    RenderTest::MakeCamera(5, BLACK);  // 20 px per unit, centre (200, 100)
    // Background layer with a high order still lies under the balloons layer.
    RenderTest::MakeSquare("sky", BLUE, {-2, 0, 0}, 6, "Background", 50);     // x 80..200
    RenderTest::MakeSquare("balloonA", RED, {0, 0, 0}, 4, "Balloons", 0);      // x 160..240
    RenderTest::MakeSquare("balloonB", GREEN, {2, 0, 0}, 4, "Balloons", 1);    // x 200..280, over A
    // Overlay canvases: the later sorting order on top, whatever the creation order.
    auto& top = UiTest::MakeCanvas("Top", 5);
    auto& low = UiTest::MakeCanvas("Low", 1);
    UiTest::MakeImage("panel", low.transform(), 250, 80, 100, 40, WHITE);       // x 250..350
    UiTest::MakeImage("badge", top.transform(), 300, 90, 80, 20, YELLOW);       // x 300..380, over the panel
    // A half-transparent group fades what it holds.
    auto& faded = UiTest::MakeImage("faded", low.transform(), 10, 10, 40, 40, WHITE);
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    h.Step();
    target.Render();

    auto at = [&](int x, int y) { return target.PixelAt(x, y); };
    EXPECT_TRUE(Near(at(100, 100), BLUE));    // sky alone
    EXPECT_TRUE(Near(at(180, 100), RED));     // balloon A over the sky
    EXPECT_TRUE(Near(at(220, 100), GREEN));   // balloon B over A
    EXPECT_TRUE(Near(at(260, 100), WHITE));   // panel over balloon B
    EXPECT_TRUE(Near(at(320, 100), YELLOW));  // badge over the panel
    EXPECT_TRUE(Near(at(390, 100), BLACK));   // camera background
    EXPECT_TRUE(Near(at(30, 30), {0.5f, 0.5f, 0.5f, 1}, 0.05f));

    // A camera-space canvas in the Background layer sorts under the balloons.
    auto& behind = UiTest::MakeCanvas("Behind", 0);
    behind.renderMode = RenderMode::ScreenSpaceCamera;
    behind.SetSortingLayerName("Background");
    behind.sortingOrder = 60;  // over the sky (order 50), under every balloon
    UiTest::MakeImage("backdrop", behind.transform(), 150, 0, 100, 200, YELLOW);
    target.Render();
    EXPECT_TRUE(Near(at(180, 100), RED));
    EXPECT_TRUE(Near(at(170, 20), YELLOW));   // below the balloons, over the sky
    EXPECT_TRUE(Near(at(100, 100), BLUE));

    auto file = RenderTest::TempDir("scene-render") / "scene.png";
    EXPECT_TRUE(target.SaveScreenshot(file.string()));
    std::printf("scene screenshot: %s\n", file.c_str());
}

TEST(SceneRender, ImagesFillHorizontallyVerticallyAndRadially) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(300, 100, error)) << error;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& hor = UiTest::MakeImage("hor", canvas.transform(), 0, 0, 100, 100, WHITE);
    auto& ver = UiTest::MakeImage("ver", canvas.transform(), 100, 0, 100, 100, WHITE);
    auto& rad = UiTest::MakeImage("rad", canvas.transform(), 200, 0, 100, 100, WHITE);
    for (Image* i : {&hor, &ver, &rad}) i->type = ImageType::Filled;
    hor.fillMethod = FillMethod::Horizontal;
    hor.SetFillAmount(0.25f);
    ver.fillMethod = FillMethod::Vertical;
    ver.fillOrigin = 1;  // from the top
    ver.SetFillAmount(0.5f);
    rad.fillMethod = FillMethod::Radial360;
    rad.fillOrigin = 2;  // starts at the top, clockwise: the first quarter is the top-right
    rad.SetFillAmount(0.25f);
    h.Step();
    target.Render();
    auto lit = [&](int x, int y) { return Near(target.PixelAt(x, y), WHITE, 0.1f); };
    EXPECT_TRUE(lit(10, 50));
    EXPECT_FALSE(lit(40, 50));
    EXPECT_TRUE(lit(150, 80));
    EXPECT_FALSE(lit(150, 20));
    EXPECT_TRUE(lit(270, 80));   // top right
    EXPECT_FALSE(lit(230, 80));  // top left
    EXPECT_FALSE(lit(270, 20));  // bottom right
    rad.SetFillAmount(0.75f);
    target.Render();
    EXPECT_TRUE(lit(270, 20));
    EXPECT_TRUE(lit(230, 20));
    EXPECT_FALSE(lit(230, 80));
}

TEST(SceneRender, TextIsDrawnInItsColourAndMarkupColours) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(400, 100, error)) << error;
    RenderTest::MakeCamera(5, BLACK);
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& text = UiTest::MakeRect("label", canvas.transform(), 0, 0, 400, 100).gameObject().AddComponent<Text>();
    text.SetFontSize(60);
    text.SetBold(true);
    text.color = WHITE;
    text.alignment = TextAnchor::MiddleCenter;
    text.SetText("<color=#ff0000>RRR</color>WWW");
    h.Step();
    target.Render();
    int red = 0, white = 0, maxRedX = -1, minWhiteX = 400;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x) {
            Color c = target.PixelAt(x, y);
            if (Near(c, RED, 0.1f)) ++red, maxRedX = std::max(maxRedX, x);
            if (Near(c, WHITE, 0.1f)) ++white, minWhiteX = std::min(minWhiteX, x);
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(white, 200);
    EXPECT_LT(maxRedX, minWhiteX);  // the marked-up letters come first
    EXPECT_GT(minWhiteX, 100);      // centred, not at the left edge
}

TEST(SceneRender, AOnePixelScreenKeepsWorking) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(1, 1, error)) << error;
    RenderTest::MakeCamera(5, BLACK);
    RenderTest::MakeSquare("balloon", RED, {0, 0, 0}, 20, "Balloons", 0);
    auto& canvas = UiTest::MakeCanvas("Canvas");
    canvas.SetReferenceResolution({1280, 720}, 0.5f);
    auto& panel = UiTest::Rect(UI::CreateUIObject("Panel", &canvas.transform()));
    panel.StretchToParent();
    auto& label = panel.gameObject().AddComponent<Text>();
    label.resizeTextForBestFit = true;
    label.SetText("Hello");
    h.Step(3);
    target.Render();
    EXPECT_TRUE(Near(target.PixelAt(0, 0), RED) || Near(target.PixelAt(0, 0), WHITE, 0.5f));
    EXPECT_GE(label.usedFontSize(), 1);
}

TEST(SceneRender, SlicedImagesKeepTheirBorderWhileStretching) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(200, 100, error)) << error;
    // 30 x 30 pixels: a red frame 10 pixels wide around a white centre.
    std::vector<uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) px[y * 30 + x] = (x < 10 || x >= 20 || y < 10 || y >= 20) ? 0xff0000ffu : 0xffffffffu;
    auto frame = Sprite::FromPixels("frame", 30, 30, std::move(px));
    frame->SetBorder({10, 10, 10, 10});
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& img = UiTest::MakeImage("panel", canvas.transform(), 0, 0, 200, 100, WHITE);
    img.sprite = frame;
    img.type = ImageType::Sliced;
    h.Step();
    target.Render();
    EXPECT_TRUE(Near(target.PixelAt(4, 50), RED, 0.1f));
    EXPECT_TRUE(Near(target.PixelAt(16, 50), WHITE, 0.1f));   // the border stayed 10 wide
    EXPECT_TRUE(Near(target.PixelAt(195, 50), RED, 0.1f));
    EXPECT_TRUE(Near(target.PixelAt(100, 95), RED, 0.1f));
    EXPECT_TRUE(Near(target.PixelAt(100, 85), WHITE, 0.1f));
    img.type = ImageType::Simple;                             // stretched: the border grows with it
    target.Render();
    EXPECT_TRUE(Near(target.PixelAt(16, 50), RED, 0.1f));
}
