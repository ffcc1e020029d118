// Texts in the scripts beyond Latin, Greek and Cyrillic: Arabic reads right to left and joins,
// Devanagari forms conjuncts, and both stay inside their rectangles.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Text.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/ui/UiTestSupport.h"

using namespace Engine;
using RenderTest::Near;

namespace {
const Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, GREEN{0, 1, 0, 1}, WHITE{1, 1, 1, 1}, BLACK{0, 0, 0, 1};

Text& MakeText(Transform& parent, float w, float h, const std::string& s, int size = 40) {
    auto& t = UiTest::MakeRect("Text", parent, 0, 0, w, h).gameObject().AddComponent<Text>();
    t.SetFontSize(size);
    t.color = WHITE;
    t.SetText(s);
    return t;
}

// Leftmost and rightmost column holding a colour, -1 when none does.
struct Span {
    int first = -1, last = -1, pixels = 0;
};
Span Columns(const OffscreenBackend& target, int w, int h, Color c) {
    Span s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Near(target.PixelAt(x, y), c, 0.15f)) {
                if (s.first < 0 || x < s.first) s.first = x;
                s.last = std::max(s.last, x);
                ++s.pixels;
            }
    return s;
}

struct Stage {
    Testing::Harness h;
    OffscreenBackend target;
    Canvas* canvas = nullptr;
    explicit Stage(int w = 600, int hgt = 120) {
        std::string error;
        EXPECT_TRUE(target.OpenSize(w, hgt, error)) << error;
        RenderTest::MakeCamera(5, BLACK);
        canvas = &UiTest::MakeCanvas("Canvas");
    }
    void Draw() {
        h.Step();
        target.Render();
    }
};
}  // namespace

TEST(TextScripts, ArabicReadsRightToLeftAndStartsAtTheRight) {
    Stage s;
    // "hello world": the first word is drawn rightmost; a left-aligned Arabic line starts at the right.
    auto& t = MakeText(s.canvas->transform(), 600, 120, "<color=#FF0000>مرحبا</color> <color=#0000FF>بالعالم</color>");
    t.alignment = TextAnchor::MiddleLeft;
    s.Draw();
    Span first = Columns(s.target, 600, 120, RED), second = Columns(s.target, 600, 120, BLUE);
    ASSERT_GT(first.pixels, 100);
    ASSERT_GT(second.pixels, 100);
    EXPECT_GT(first.first, second.last);
    EXPECT_GT(first.last, 560);   // at the right edge
    EXPECT_GT(second.first, 200);  // nothing at the left

    // A Latin line with the same alignment still starts at the left.
    t.SetText("<color=#FF0000>hello</color> <color=#0000FF>world</color>");
    s.Draw();
    EXPECT_LT(Columns(s.target, 600, 120, RED).last, Columns(s.target, 600, 120, BLUE).first);
    EXPECT_LT(Columns(s.target, 600, 120, RED).first, 20);
}

TEST(TextScripts, NumbersAndLatinWordsInsideArabicKeepTheirOwnOrder) {
    Stage s;
    // "version 12 OK": the number and the Latin word read left to right inside the Arabic line,
    // and stand left of the Arabic word that comes first.
    auto& t = MakeText(s.canvas->transform(), 600, 120,
                       "<color=#00FF00>الإصدار</color> <color=#FF0000>1</color><color=#0000FF>2</color> OK");
    t.alignment = TextAnchor::MiddleCenter;
    s.Draw();
    Span word = Columns(s.target, 600, 120, GREEN), one = Columns(s.target, 600, 120, RED), two = Columns(s.target, 600, 120, BLUE);
    ASSERT_GT(one.pixels, 20);
    ASSERT_GT(two.pixels, 20);
    EXPECT_LT(one.last, two.first);   // 1 before 2
    EXPECT_LT(two.last, word.first);  // the number left of the Arabic word it follows
    // The links of such a line are found where they are drawn.
    t.SetText("<link=first>الإصدار</link> <link=second>الجديد</link>");
    float line = 60;
    EXPECT_EQ(t.FindIntersectingLink({float(word.first + word.last) / 2, line}), 0);
    EXPECT_EQ(t.FindIntersectingLink({float(one.first), line}), 1);
}

TEST(TextScripts, ShapedWordsAreDrawnJoined) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    // Joined letters take their connecting forms, which are narrower than the letters apart
    // (a zero-width non-joiner keeps each one alone); Devanagari conjuncts likewise.
    for (auto [joined, apart] : {std::pair<const char*, const char*>{"بببب", "ب\u200Cب\u200Cب\u200Cب"},
                                 {"क्षत्रिय", "क्\u200Cष\u200Cत्\u200Cर\u200Cि\u200Cय"}}) {
        auto& a = MakeText(canvas.transform(), 2000, 200, joined);
        auto& b = MakeText(canvas.transform(), 2000, 200, apart);
        EXPECT_GT(a.preferredWidth(), 20) << joined;
        EXPECT_LT(a.preferredWidth(), b.preferredWidth() * 0.9f) << joined;
    }
}

TEST(TextScripts, ArabicAndHindiInkStaysInsideABestFitRectangle) {
    for (const char* words : {"الحيوانات والفواكه", "फल और जानवर", "Ζώα και φρούτα"}) {
        Stage s(400, 200);
        auto& t = MakeText(s.canvas->transform(), 300, 80, words);
        t.rectTransform()->SetAnchoredPosition({50, 60});
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = 10;
        t.resizeTextMaxSize = 200;
        t.alignment = TextAnchor::MiddleCenter;
        s.Draw();
        Span ink = Columns(s.target, 400, 200, WHITE);
        ASSERT_GT(ink.pixels, 300) << words;
        EXPECT_GE(ink.first, 48) << words;
        EXPECT_LE(ink.last, 352) << words;
        EXPECT_GT(ink.last - ink.first, 200) << words;  // it fills the width it was given
        int top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                if (Near(s.target.PixelAt(x, y), WHITE, 0.15f)) top = std::min(top, y), bottom = std::max(bottom, y);
        // Rectangle rows 60..140 from the bottom are screen rows 60..140 from the top.
        EXPECT_GE(top, 56) << words;
        EXPECT_LE(bottom, 144) << words;
    }
}
