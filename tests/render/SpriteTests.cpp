#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "platform/render/OffscreenBackend.h"
#include "platform/render/RasterCache.h"
#include "platform/resources/Resources.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
const char* SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
<rect x="0" y="0" width="100" height="100" fill="#ff0000"/><rect x="100" y="0" width="100" height="100" fill="#0000ff"/></svg>)";

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(Sprite, SvgHasItsNaturalSizeAndIsRasterisedPerSizeStep) {
    Testing::Harness h;
    auto dir = RenderTest::TempDir("sprite-svg");
    WriteFile(dir / "flag.svg", SVG);
    auto s = Sprite::FromFile((dir / "flag.svg").string());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_TRUE(s->isVector());
    EXPECT_EQ(s->pixelSize(), (Vector2{200, 100}));
    EXPECT_EQ(s->worldSize(), (Vector2{2, 1}));
    EXPECT_EQ(s->name(), "flag");

    // Drawn big, the picture is rasterised big (crisp), with the aspect kept.
    SDL_Surface* big = s->SurfaceFor(900, 450);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->w, Sprite::SizeStep(900));
    EXPECT_NEAR(big->h, big->w / 2, 1);
    // Sizes within one step share one raster.
    EXPECT_EQ(s->SurfaceFor(890, 445), big);
    SDL_Surface* small = s->SurfaceFor(40, 20);
    EXPECT_EQ(small->w, Sprite::SizeStep(40));
}

TEST(Sprite, SizeStepsGrowByHalfOctavesWithinLimits) {
    struct Case {
        int pixels, step;
    } cases[] = {{1, 16}, {16, 16}, {17, 23}, {64, 64}, {65, 91}, {1000, 1024}, {20000, 4096}};
    for (auto c : cases) EXPECT_EQ(Sprite::SizeStep(c.pixels), c.step) << c.pixels;
}

TEST(Sprite, ResourcesLoadSvgAndPngAndBrokenFilesGiveOnePlaceholderWarning) {
    Testing::Harness h;
    auto dir = RenderTest::TempDir("sprite-res");
    WriteFile(dir / "art/flag.svg", SVG);
    WriteFile(dir / "art/broken.png", "not a png at all");
    // A real PNG, written through SDL_image.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(png, (dir / "art/green.png").c_str()), 0);
    SDL_FreeSurface(png);

    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    Resources::ClearCache<Sprite>();
    auto flag = Resources::Load<Sprite>("art/flag");
    auto green = Resources::Load<Sprite>("art/green");
    auto broken = Resources::Load<Sprite>("art/broken");
    auto again = Resources::Load<Sprite>("art/broken");
    auto missing = Sprite::LoadOrPlaceholder("art/nothing");
    Resources::ClearCache<Sprite>();
    Resources::SetRoot(oldRoot);

    ASSERT_TRUE(flag && green && broken && missing);
    EXPECT_EQ(flag->pixelSize(), (Vector2{200, 100}));
    EXPECT_EQ(green->pixelSize(), (Vector2{8, 4}));
    EXPECT_FALSE(green->isVector());
    EXPECT_TRUE(broken->isPlaceholder());
    EXPECT_EQ(broken, again);
    EXPECT_EQ(h.Log().Count("broken.png"), 1);
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(h.Log().Count("art/nothing"), 1);
}

TEST(SpriteRenderer, FlipsAndDrawsTheSizeItIsGiven) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(200, 100, error)) << error;
    RenderTest::MakeCamera(5);  // 10 units high: 10 px per unit
    auto& sr = RenderTest::MakeSquare("flag", {1, 1, 1, 1}, {0, 0, 0}, 1);
    sr.sprite = Sprite::FromSvg("flag", SVG);  // 2 x 1 units: red left, blue right
    sr.transform().SetLocalScale({4, 4, 1});    // 8 x 4 units = 80 x 40 px centred
    target.Render();
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(70, 50), {1, 0, 0, 1}));
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(130, 50), {0, 0, 1, 1}));
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(55, 50), {0, 0, 0, 1}));  // outside

    sr.flipX = true;
    target.Render();
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(70, 50), {0, 0, 1, 1}));
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(130, 50), {1, 0, 0, 1}));

    // A drawing size replaces the sprite's own size; the scale still applies.
    sr.SetSize({2, 1});
    sr.transform().SetLocalScale({1, 1, 1});
    target.Render();
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(85, 50), {0, 0, 0, 1}));
    EXPECT_FALSE(RenderTest::Near(target.PixelAt(95, 50), {0, 0, 0, 1}));
    Rect b = sr.bounds();
    EXPECT_NEAR(b.width, 2, 1e-5);
    EXPECT_NEAR(b.height, 1, 1e-5);
}

TEST(SpriteRenderer, TurnedLargePicturesAreDrawnTurned) {
    // Wide textures once crashed the software triangle path; turned rectangles are blitted.
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(1280, 720, error)) << error;
    RenderTest::MakeCamera(36);  // 72 units high: 10 px per unit
    auto& sr = RenderTest::MakeSquare("flag", {1, 1, 1, 1}, {0, 0, 0}, 1);
    sr.sprite = Sprite::FromSvg("flag", SVG);
    sr.transform().SetLocalScale({50, 50, 1});  // 100 x 50 units = 1000 x 500 px
    struct Case {
        float degrees;
        int redX, redY, blueX, blueY;
    };
    for (const Case& c : {Case{180, 840, 360, 440, 360}, Case{90, 640, 160, 640, 560}, Case{30, 467, 260, 813, 460}}) {
        sr.transform().SetLocalRotation(c.degrees);
        target.Render();
        EXPECT_TRUE(RenderTest::Near(target.PixelAt(c.redX, c.redY), {1, 0, 0, 1})) << c.degrees;
        EXPECT_TRUE(RenderTest::Near(target.PixelAt(c.blueX, c.blueY), {0, 0, 1, 1})) << c.degrees;
    }
}

TEST(SpriteRenderer, PlaceholderIsDrawnVisibly) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(100, 100, error)) << error;
    RenderTest::MakeCamera(5);
    auto& sr = RenderTest::MakeSquare("missing", {1, 1, 1, 1}, {0, 0, 0}, 1);
    sr.sprite = Sprite::LoadOrPlaceholder("no/such/picture");
    sr.transform().SetLocalScale({4, 4, 1});  // 4 units = 40 px
    target.Render();
    int magenta = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) magenta += RenderTest::Near(target.PixelAt(x, y), {1, 0, 1, 1}, 0.1f);
    EXPECT_GT(magenta, 150);
    EXPECT_LT(magenta, 250);  // checks, not a plain fill
}

// The size read from the root element is the size the rasteriser gives the picture; what the
// reader cannot tell (units, fractions, no width) is asked of the rasteriser.
TEST(Sprite, NaturalSizeOfAnSvgIsTheRasterisersOwn) {
    Testing::Harness h;
    const char* cases[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="180" viewBox="0 0 60 90"><rect width="60" height="90"/></svg>)",
        R"(<svg width='64px' height='32px'><rect width="64" height="32" stroke-width="7"/></svg>)",
        R"(<svg stroke-width="3" height="40" width="30"><rect width="30" height="40"/></svg>)",
        R"(<svg width="10.5" height="20.25"><rect width="10" height="20"/></svg>)",
        R"(<svg width="2in" height="1in"><rect width="10" height="20"/></svg>)",
        R"(<svg viewBox="0 0 48 24"><rect width="48" height="24"/></svg>)",
    };
    for (const char* text : cases) {
        auto sprite = Sprite::FromSvg("case", text);
        SDL_RWops* rw = SDL_RWFromConstMem(text, static_cast<int>(std::strlen(text)));
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(natural, nullptr) << text;
        EXPECT_EQ(sprite->pixelSize(), (Vector2{float(natural->w), float(natural->h)})) << text;
        SDL_FreeSurface(natural);
    }
}

// Loading rasterises nothing; drawing does, once per size step, shared by every sprite with
// the same picture; the least recently drawn raster leaves when the cache is over its bound.
TEST(Sprite, SvgArtIsRasterisedWhenDrawnAndKeptInOneBoundedCache) {
    Testing::Harness h;
    RasterCache& cache = RasterCache::Get();
    cache.Clear();
    const uint64_t made = cache.rasterisations();
    auto first = Sprite::FromSvg("flag", SVG);
    auto again = Sprite::FromSvg("flag-again", SVG);  // a scene built anew makes its sprite anew
    EXPECT_EQ(cache.rasterisations(), made);
    SDL_Surface* drawn = first->SurfaceFor(200, 100);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(again->SurfaceFor(200, 100), drawn);
    EXPECT_EQ(cache.rasterisations(), made + 1);
    const size_t one = cache.bytes();
    EXPECT_EQ(one, static_cast<size_t>(drawn->pitch) * drawn->h);

    const std::string otherSvg = std::string(SVG).replace(std::string(SVG).find("#0000ff"), 7, "#00ff00");
    auto other = Sprite::FromSvg("other", otherSvg);
    cache.SetLimitBytes(one * 2);
    other->SurfaceFor(200, 100);
    first->SurfaceFor(200, 100);            // used again: the other one is now the oldest
    first->SurfaceFor(40, 20);              // a third raster: over the bound, the oldest leaves
    EXPECT_LE(cache.bytes(), one * 2);
    EXPECT_EQ(cache.rasterisations(), made + 3);
    first->SurfaceFor(200, 100);
    EXPECT_EQ(cache.rasterisations(), made + 3);  // kept
    other->SurfaceFor(200, 100);
    EXPECT_EQ(cache.rasterisations(), made + 4);  // made again
    cache.SetLimitBytes(RasterCache::DEFAULT_LIMIT_BYTES);
    cache.Clear();
}
