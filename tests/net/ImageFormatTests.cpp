/*
 * Checks the two steps that judge a picture before it is decoded: reading its kind and declared
 * size from the bytes, then holding that size against limits. Both are plain function calls, so no
 * server or engine is needed. The samples come from the same helpers that feed the picture server.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/ImageFormat.h"
#include "tests/net/PictureServer.h"

using namespace Engine::Net;

TEST(ImageFormat, KindAndDeclaredSizeFromTheFirstBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool picture;
        ImageKind kind;
        double width, height;
    };
    // Inches count as 96 px, so 2in by 1in gives 192x96. Percentages say nothing absolute, so the
    // view box decides. The PNG cut to 20 bytes ends after the width, before the height.
    const Case cases[] = {
        {"png", Testing::EncodedPicture(30, 20, 1, 2, 3), true, ImageKind::Png, 30, 20},
        {"jpeg", Testing::EncodedPicture(40, 10, 1, 2, 3, true), true, ImageKind::Jpeg, 40, 10},
        {"png bomb", Testing::PngBomb(30000), true, ImageKind::Png, 30000, 30000},
        {"jpeg bomb", Testing::JpegBomb(60000), true, ImageKind::Jpeg, 60000, 60000},
        {"svg", Testing::GOOD_SVG, true, ImageKind::Svg, 64, 64},
        {"svg in inches", R"(<?xml version="1.0"?><svg width="2in" height='1in'></svg>)", true, ImageKind::Svg, 192, 96},
        {"svg view box only", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0,0,300,150"/>)", true, ImageKind::Svg, 300, 150},
        {"svg in percent", R"(<svg width="100%" height="100%" viewBox="0 0 10 20"/>)", true, ImageKind::Svg, 10, 20},
        {"svg without size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", true, ImageKind::Svg, 0, 0},
        {"svg attribute names inside others", R"(<svg data-width="5" strokewidth="9" width="7" height="8"/>)", true, ImageKind::Svg, 7, 8},
        {"html", "<html><body>hello</body></html>", false, ImageKind::Png, 0, 0},
        {"gif", "GIF89a\x01\x00\x01\x00", false, ImageKind::Png, 0, 0},
        {"png cut short", Testing::EncodedPicture(4, 4, 1, 2, 3).substr(0, 20), false, ImageKind::Png, 0, 0},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, ImageKind::Png, 0, 0},
        {"empty", "", false, ImageKind::Png, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = ReadImageHeader(c.bytes);
        ASSERT_EQ(h.has_value(), c.picture);
        // Rows that are no picture stop here, so their kind and sizes are only filler.
        if (!h) continue;
        EXPECT_EQ(h->kind, c.kind);
        EXPECT_DOUBLE_EQ(h->width, c.width);
        EXPECT_DOUBLE_EQ(h->height, c.height);
    }
}

TEST(ImageFormat, BoundsRefuseHugeAndUnsizedPictures) {
    // The pixel limit is 4194304. 2048x2048 and 4096x1024 both hit it exactly and pass; 4097x10
    // breaks only the side limit, and 2049x2048 = 4196352 only the pixel limit.
    ImageBounds bounds{.maxSide = 4096, .maxPixels = 2048.0 * 2048.0};
    EXPECT_EQ(CheckImageBounds({ImageKind::Png, 2048, 2048}, bounds), "");
    EXPECT_EQ(CheckImageBounds({ImageKind::Png, 4096, 1024}, bounds), "");
    EXPECT_NE(CheckImageBounds({ImageKind::Png, 4097, 10}, bounds).find("4097x10 px, more than a picture may be"), std::string::npos);
    EXPECT_NE(CheckImageBounds({ImageKind::Png, 2049, 2048}, bounds), "");
    EXPECT_EQ(CheckImageBounds({ImageKind::Svg, 0, 0}, bounds), "SVG declares no size");
}
