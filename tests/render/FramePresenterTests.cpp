#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/FramePresenter.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SdlPainter.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
constexpr int W = 320, H = 180;

// A software renderer drawing into a surface, as the window's renderer draws into its own.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    explicit Target(uint32_t format) {
        SdlContext::EnsureImageAndFonts();
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) painter = std::make_unique<SdlPainter>(renderer);
        Screen::SetSize(W, H);
    }
    ~Target() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return painter != nullptr; }
    void Flush() { SDL_RenderFlush(renderer); }
    uint32_t& Pixel(int x, int y) { return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; }
    int Differences(Target& other) {
        Flush();
        other.Flush();
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) n += Pixel(x, y) != other.Pixel(x, y) ? 1 : 0;
        return n;
    }
};

// A picture that is scaled and blended when drawn: smooth colours with soft alpha.
std::shared_ptr<Sprite> Gradient() {
    constexpr int N = 37;
    std::vector<uint32_t> px(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            auto* p = reinterpret_cast<uint8_t*>(&px[y * N + x]);
            p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 5), p[2] = static_cast<uint8_t>(200 - x * 3), p[3] = static_cast<uint8_t>(120 + y * 3);
        }
    return Sprite::FromPixels("gradient", N, N, std::move(px), 10.f);
}

struct Layers {
    SpriteRenderer* balloon = nullptr;
    SpriteRenderer* spark = nullptr;   // drawn last, on and off the target: frames change length
    SpriteRenderer* bubble = nullptr;  // the same, drawn before the panel
    Layers() {
        RenderTest::MakeCamera(5, {0.2f, 0.5f, 0.9f, 1});
        // Behind the moving square: a scaled gradient backdrop and a translucent hill.
        auto& back = RenderTest::MakeSquare("backdrop", {1, 1, 1, 1}, {0, 0, 0}, 1, "Default", 0);
        back.sprite = Gradient();
        back.transform().SetLocalScale({4.7f, 2.9f, 1});
        RenderTest::MakeSquare("hill", {0.2f, 0.8f, 0.3f, 0.6f}, {-2, -2, 0}, 3.3f, "Default", 1);
        bubble = &RenderTest::MakeSquare("bubble", {0.5f, 0.9f, 1, 0.7f}, {-6, 3.5f, 0}, 0.8f, "Default", 1);
        balloon = &RenderTest::MakeSquare("balloon", {0.9f, 0.2f, 0.2f, 0.8f}, {-4, 0, 0}, 1.7f, "Default", 2);
        // In front of it: a translucent panel, drawn every frame over the moving square.
        RenderTest::MakeSquare("panel", {1, 1, 1, 0.5f}, {1, 1, 0}, 2.2f, "Default", 3);
        spark = &RenderTest::MakeSquare("spark", {1, 1, 0, 0.7f}, {3, -3, 0}, 0.6f, "Default", 4);
    }
};
}  // namespace

// What the window shows must be what drawing every call shows, to the last bit of every pixel,
// for the window's own pixel format and the offscreen one.
TEST(FramePresenter, KeptBackdropGivesThePixelsOfDrawingEveryCall) {
    for (uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Testing::Harness h;
        Target shown(format), direct(format);
        ASSERT_TRUE(shown.ok() && direct.ok()) << SDL_GetError();
        // A surface keeps its pixels: after the first kept frame, only areas are copied back.
        FramePresenter presenter(shown.renderer, *shown.painter, format, true);
        Layers scene;
        std::set<size_t> kept;
        int partial = 0;
        for (int frame = 0; frame < 40; ++frame) {
            scene.balloon->transform().SetPosition({-8 + 0.37f * static_cast<float>(frame), 0.1f * static_cast<float>(frame), 0});
            scene.spark->transform().SetPosition({frame % 5 < 2 ? 3.f : 30.f, -3, 0});
            scene.bubble->transform().SetPosition({frame % 3 == 0 ? -6.f : -60.f, 3.5f, 0});
            h.Step();
            ASSERT_TRUE(presenter.DrawFrame(false)) << "frame " << frame << " changed";
            DrawList::RenderFrame(*direct.painter);
            EXPECT_EQ(shown.Differences(direct), 0) << "frame " << frame;
            kept.insert(presenter.keptCalls());
            partial += presenter.changedAreas().empty() ? 0 : 1;
        }
        EXPECT_GT(partial, 10);
        // Once still: clear, backdrop, hill and the panel; while the square passes under the
        // panel, the panel is drawn over it each frame.
        EXPECT_TRUE(kept.count(4)) << "the panel was never kept";
        EXPECT_TRUE(kept.count(3)) << "the panel was kept over the moving square";
        // Calls coming and going before the kept ones do not make them drawn again.
        EXPECT_LE(presenter.keptDrawings(), 2u);  // with the panel, then without it
    }
}

TEST(FramePresenter, StillFrameIsNotDrawnAgainUntilSomethingChanges) {
    Testing::Harness h;
    Target shown(SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(shown.ok()) << SDL_GetError();
    FramePresenter presenter(shown.renderer, *shown.painter, SDL_PIXELFORMAT_RGB888, true);
    Layers scene;
    h.Step();
    ASSERT_TRUE(presenter.DrawFrame(false));
    shown.Flush();
    const uint32_t drawn = shown.Pixel(W / 2, H / 2);
    shown.Pixel(W / 2, H / 2) = 0x00ff00ffu;  // a mark that any drawing would cover
    h.Step(5);
    EXPECT_FALSE(presenter.DrawFrame(false));
    EXPECT_EQ(shown.Pixel(W / 2, H / 2), 0x00ff00ffu);

    // Moving wholly outside the target changes no pixel either.
    scene.balloon->transform().SetPosition({-40, 0, 0});
    h.Step();
    EXPECT_TRUE(presenter.DrawFrame(false));  // it left the screen: that is a change
    scene.balloon->transform().SetPosition({-60, 3, 0});
    h.Step();
    EXPECT_FALSE(presenter.DrawFrame(false));

    // A colour change is a change; forcing draws whatever happened.
    scene.balloon->color.a = 0.5f;
    scene.balloon->transform().SetPosition({0, 0, 0});
    h.Step();
    EXPECT_TRUE(presenter.DrawFrame(false));
    EXPECT_TRUE(presenter.DrawFrame(true));
    scene.balloon->transform().SetPosition({-4, 0, 0});
    scene.balloon->color.a = 0.8f;
    h.Step();
    ASSERT_TRUE(presenter.DrawFrame(false));
    shown.Flush();
    EXPECT_EQ(shown.Pixel(W / 2, H / 2), drawn);
}

TEST(SdlPainter, TexturesOfPicturesNoLongerDrawnAreReleased) {
    Testing::Harness h;
    Target target(SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    SdlPainter& painter = *target.painter;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(Sprite::Solid({1, 1, 1, 1}, 64, 64));
    auto draw = [&](size_t i) {
        Vector2 c[4] = {{0, 0}, {0, 64}, {64, 64}, {64, 0}};
        painter.DrawQuad(sprites[i].get(), c, Color::White());
    };
    for (size_t i = 0; i < 4; ++i) draw(i);
    painter.EndFrame();
    EXPECT_EQ(painter.cachedTextures(), 4u);
    // A scene was left: only what its first frame drew keeps a texture.
    draw(2);
    painter.EndFrame();
    painter.DropTexturesNotInLastFrame();
    EXPECT_EQ(painter.cachedTextures(), 1u);
    EXPECT_EQ(painter.textureBytes(), 64u * 64u * 4u);

    // Over the bound, the least recently drawn go first; the frame's own stay.
    painter.SetTextureLimitBytes(2 * 64 * 64 * 4);
    for (size_t i = 0; i < 4; ++i) {
        draw(i);
        painter.EndFrame();
    }
    EXPECT_EQ(painter.cachedTextures(), 2u);
    EXPECT_LE(painter.textureBytes(), 2u * 64u * 64u * 4u);
    for (size_t i = 0; i < 4; ++i) draw(i);
    painter.EndFrame();
    EXPECT_EQ(painter.cachedTextures(), 4u);
}
