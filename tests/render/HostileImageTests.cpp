// Pictures a damaged or hostile file makes: an enormous declared size is rasterised within a
// bound (SVG) or refused (bitmaps) with one warning, a fault of the rasteriser is steered
// clear of, and ordinary art is rasterised exactly as before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>

#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
// Four million pixels, and a row or two for the rasteriser's rounding.
constexpr size_t BOUND_BYTES = 2048u * 2048u * 4u * 101u / 100u;

std::string RedRect(int w, int h) { return "<rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#ff0000\"/>"; }

std::string Svg(const std::string& attributes, const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + attributes + ">" + body + "</svg>";
}

// The colour at the middle of a raster.
uint32_t Middle(SDL_Surface* s) {
    return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(s->h / 2) * static_cast<size_t>(s->pitch / 4) + static_cast<size_t>(s->w / 2)];
}
}  // namespace

TEST(LargeImages, AnEnormousSvgIsRasterisedWithinTheBoundAndKeepsItsSize) {
    Testing::Harness h;
    struct Case {
        const char* name;
        std::string svg;
        Vector2 size;
    } cases[] = {
        {"attributes", Svg(R"(width="100000" height="100000")", RedRect(100000, 100000)), {100000, 100000}},
        {"view-box", Svg(R"(viewBox="0 0 20000 10000")", RedRect(20000, 10000)), {20000, 10000}},
        {"units", Svg(R"(width="1000in" height="500in")", RedRect(96000, 48000)), {96000, 48000}},
        {"nested", Svg(R"(width="10" height="10")", Svg(R"(width="50000" height="50000")", RedRect(50000, 50000))), {50000, 50000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Log().Clear();
        auto s = Sprite::FromSvg(c.name, c.svg);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->isPlaceholder());
        EXPECT_EQ(s->pixelSize(), c.size);
        // Drawn on screen it is the red it is.
        SDL_Surface* drawn = s->SurfaceFor(1280, 720);
        ASSERT_NE(drawn, nullptr);
        EXPECT_LE(s->PixelBytes(), BOUND_BYTES);
        EXPECT_EQ(h.Log().Count("rasterised to fit"), 1);
        EXPECT_LE(std::max(drawn->w, drawn->h), 4096);
        uint8_t rgba[4];
        uint32_t px = Middle(drawn);
        std::memcpy(rgba, &px, 4);
        EXPECT_GT(rgba[0], 200);
        EXPECT_LT(rgba[2], 50);
    }
    // A picture without any size is fitted too (its own size would come from its shapes).
    h.Log().Clear();
    auto sizeless = Sprite::FromSvg("sizeless", Svg("", RedRect(90000, 90000)));
    EXPECT_FALSE(sizeless->isPlaceholder());
    ASSERT_NE(sizeless->SurfaceFor(1280, 720), nullptr);
    EXPECT_LE(sizeless->PixelBytes(), BOUND_BYTES);
    EXPECT_EQ(h.Log().Count("declares no size"), 1);
}

TEST(LargeImages, FiveLargeSvgsTakeTensOfMegabytesNotGigabytes) {
    Testing::Harness h;
    size_t total = 0;
    std::vector<std::shared_ptr<Sprite>> kept;
    for (int i = 0; i < 5; ++i) {
        kept.push_back(Sprite::FromSvg("square" + std::to_string(i), Svg(R"(width="20000" height="20000")", RedRect(20000, 20000))));
        kept.back()->SurfaceFor(1280, 720);
        total += kept.back()->PixelBytes();
    }
    EXPECT_LE(total, 5 * BOUND_BYTES);
    EXPECT_EQ(h.Log().Count("rasterised to fit"), 5);
}

TEST(LargeImages, OrdinaryArtIsRasterisedAtItsOwnSizeWithoutAWord) {
    Testing::Harness h;
    for (auto [w, hgt] : {std::pair{1080, 1920}, {200, 100}, {2048, 2048}}) {
        auto s = Sprite::FromSvg("art", Svg("width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(hgt) + "\"", RedRect(w, hgt)));
        EXPECT_EQ(s->pixelSize(), (Vector2{float(w), float(hgt)}));
        s->SurfaceFor(w, hgt);
        EXPECT_EQ(s->PixelBytes(), static_cast<size_t>(w) * static_cast<size_t>(hgt) * 4u);
    }
    EXPECT_TRUE(h.Log().Lines().empty());
}

// A bitmap header can claim 100000 x 100000 pixels in a few bytes: nothing is decoded or
// allocated for it. Bitmaps are PNG only; a BMP (which would be decoded at any size) is
// refused as a broken image.
TEST(LargeImages, ABitmapDeclaringAnEnormousPictureIsAPlaceholder) {
    Testing::Harness h;
    auto dir = RenderTest::TempDir("large-bitmap");
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0", 33), "100000x100000 px"},
        {"huge.bmp", std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xa0\x86\x01\0\xa0\x86\x01\0\x01\0\x20\0", 30) + std::string(40, '\0'),
         "broken image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h.Log().Clear();
        std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
        auto s = Sprite::FromFile((dir / c.file).string());
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(h.Log().Lines().size(), 1u);
        EXPECT_EQ(h.Log().Count(c.says), 1);
    }
}

// The rasteriser reads past the stop list of a gradient with a single stop and paints
// nothing; such a gradient is its stop's colour.
TEST(HostileImages, AGradientWithOneStopPaintsItsColour) {
    Testing::Harness h;
    auto s = Sprite::FromSvg("one-stop", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><defs>
<linearGradient id="g"><stop offset="0.5" stop-color="#00ff00"/></linearGradient></defs><rect width="64" height="64" fill="url(#g)"/></svg>)svg");
    for (int size : {64, 300}) {
        SDL_Surface* drawn = s->SurfaceFor(size, size);
        ASSERT_NE(drawn, nullptr);
        uint8_t rgba[4];
        uint32_t px = Middle(drawn);
        std::memcpy(rgba, &px, 4);
        EXPECT_EQ(rgba[1], 255) << size;
        EXPECT_EQ(rgba[3], 255) << size;
        EXPECT_EQ(rgba[0], 0) << size;
    }
}
