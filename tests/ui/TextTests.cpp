/*
 * Checks how a Text component turns markup into visible characters, finds links under a point,
 * wraps, aligns and chooses a font size, without rendering anything. Each test creates a harness,
 * then an overlay canvas, then labels on it, changes a property and queries the label straight
 * away. The answers therefore have to follow the latest text, alignment or overflow setting with
 * no frame step in between. Where a fitter resizes the rectangle, the test runs the canvas layout
 * itself before reading the size.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"
#include "tests/ui/UiTestSupport.h"

using namespace Engine;

namespace {
// The label's bottom-left corner sits on the parent's, so under these canvases a point given to a
// link query is also a point inside the label, with y growing upwards.
Text& MakeText(Transform& parent, float w, float h, const std::string& s, int size = 24) {
    auto& t = UiTest::MakeRect("Text", parent, 0, 0, w, h).gameObject().AddComponent<Text>();
    t.SetFontSize(size);
    t.SetText(s);
    return t;
}
}  // namespace

TEST(Text, RichMarkupGivesVisibleCharactersColoursAndLinks) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& t = MakeText(canvas.transform(), 400, 100,
                       "Read the <link=\"privacy\"><color=#3366FF>privacy</color></link> and <b><link=terms>terms</link></b>. <i>x</i> 1<2");
    t.color = {0, 0, 0, 1};
    EXPECT_EQ(t.visibleText(), "Read the privacy and terms. <i>x</i> 1<2");  // unknown tags shown as written
    const auto& links = t.GetLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "privacy");
    EXPECT_EQ(links[0].text, "privacy");
    // Indices count visible characters only: "Read the " fills 0 to 8, so the link starts at 9 and
    // ends at 15. After " and " the second link starts at 21, and the bold tag adds nothing.
    EXPECT_EQ(links[0].firstCharacterIndex, 9);
    EXPECT_EQ(links[0].characterCount, 7);
    EXPECT_EQ(links[1].id, "terms");
    EXPECT_EQ(links[1].firstCharacterIndex, 21);
    // Character 10 is the "r" of "privacy"; 0x33 / 255 = 0.2 and 0x66 / 255 = 0.4.
    EXPECT_EQ(t.GetCharacterColor(10), (Color{0.2f, 0.4f, 1.f, 1.f}));
    EXPECT_EQ(t.GetCharacterColor(0), t.color);
    t.SetCharacterColor(10, {1, 0, 0, 1});
    EXPECT_EQ(t.GetCharacterColor(10), (Color{1, 0, 0, 1}));
    // A reset drops the override but returns to the markup's colour, not to the label's base
    // colour.
    t.ResetCharacterColors();
    EXPECT_EQ(t.GetCharacterColor(10), (Color{0.2f, 0.4f, 1.f, 1.f}));

    // With markup off the tags become ordinary visible text, so no links remain.
    t.SetRichText(false);
    EXPECT_TRUE(t.GetLinks().empty());
    EXPECT_NE(t.visibleText().find("<link"), std::string::npos);
}

TEST(Text, FindsTheLinkUnderAScreenPoint) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    // One line, left aligned at the top of a 600 x 100 rectangle at the screen's origin.
    auto& t = MakeText(canvas.transform(), 600, 100, "aaaa <link=one>bbbb</link> cccc <link=two>dddd</link>", 30);
    float line = 100 - 15;  // inside the first line from the top
    float full = t.preferredWidth();
    ASSERT_GT(full, 100);
    EXPECT_EQ(t.FindIntersectingLink({2, line}), -1);               // on "aaaa"
    // With equally wide characters, "bbbb" would cover positions 5 to 8 of 19, about 26% to 47% of
    // the line, so 30% falls inside it.
    EXPECT_EQ(t.FindIntersectingLink({full * 0.3f, line}), 0);      // "bbbb" is the second of four words
    EXPECT_EQ(t.FindIntersectingLink({full - 2, line}), 1);         // last word
    EXPECT_EQ(t.FindIntersectingLink({full * 0.3f, 10}), -1);       // below the line
    EXPECT_EQ(t.FindIntersectingLink({full + 50, line}), -1);       // past the end
}

TEST(Text, WrapsAtItsWidthAndAlignsEachLine) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    const std::string words = "one two three four five six seven eight nine ten";
    auto& wide = MakeText(canvas.transform(), 2000, 400, words);
    auto& narrow = MakeText(canvas.transform(), 120, 400, words);
    // At 2000 wide the words stay on one line, which makes this height the unit for the
    // comparisons below.
    float lineHeight = wide.preferredHeight();
    EXPECT_GT(lineHeight, 20);
    EXPECT_GT(narrow.preferredHeight(), 3 * lineHeight);
    EXPECT_NEAR(narrow.preferredWidth(), wide.preferredWidth(), 0.5);  // preferred width is the unwrapped line
    narrow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_NEAR(narrow.preferredHeight(), lineHeight, 0.5);

    // Alignment: a link word moves with the alignment of its line.
    auto& aligned = MakeText(canvas.transform(), 600, 100, "<link=x>word</link>", 30);
    aligned.alignment = TextAnchor::UpperRight;
    // y = 85 is 15 below the top edge of the 100-high rectangle, while y = 10 is near its bottom.
    EXPECT_EQ(aligned.FindIntersectingLink({598, 85}), 0);
    EXPECT_EQ(aligned.FindIntersectingLink({5, 85}), -1);
    aligned.alignment = TextAnchor::LowerLeft;
    EXPECT_EQ(aligned.FindIntersectingLink({5, 10}), 0);
    EXPECT_EQ(aligned.FindIntersectingLink({5, 85}), -1);
}

TEST(Text, BestFitShrinksLongTextIntoItsRectangle) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& t = MakeText(canvas.transform(), 200, 60, "short", 24);
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 8;
    t.resizeTextMaxSize = 40;
    int shortSize = t.usedFontSize();
    // Best fit may also enlarge: the label was made at size 24, yet a short word must reach at
    // least 30.
    EXPECT_GE(shortSize, 30);
    t.SetText("a much longer sentence that has to fit in the same small box somehow");
    int longSize = t.usedFontSize();
    EXPECT_LT(longSize, shortSize);
    EXPECT_GE(longSize, 8);
    // One unbroken run of 400 letters overflows even at size 8, and the minimum wins over fitting.
    t.SetText(std::string(400, 'w'));  // cannot fit: the minimum size
    EXPECT_EQ(t.usedFontSize(), 8);
}

TEST(Text, ContentSizeFitterTakesThePreferredSizeOfTheText) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& t = MakeText(canvas.transform(), 10, 10, "Hello there", 30);
    auto& fit = t.gameObject().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    canvas.UpdateLayout();
    EXPECT_NEAR(t.rectTransform()->size().x, t.preferredWidth(), 0.01);
    EXPECT_GT(t.rectTransform()->size().x, 100);
    float before = t.rectTransform()->size().x;
    t.SetText("Hello there, longer now");
    // The new text reaches the rectangle through a layout pass, so this must run before the width
    // is read again.
    canvas.UpdateLayout();
    EXPECT_GT(t.rectTransform()->size().x, before);
}
