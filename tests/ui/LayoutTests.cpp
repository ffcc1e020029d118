/*
 * Checks where rectangles end up under anchors, canvas scaling, layout groups, a content size
 * fitter and a safe area. Tests build a small tree under one canvas, change one input such as a
 * parent's size, the screen or a child's active state, and compare world rectangles with numbers
 * worked out by hand. Anchored rectangles are read directly after a change, whereas groups and the
 * size fitter are read after a layout update, and the safe area after a world step. World units
 * equal screen pixels and y grows upwards, so positions in lists and grids are measured from the
 * parent's top edge.
 */
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SafeArea.h"
#include "tests/support/Harness.h"
#include "tests/ui/UiTestSupport.h"

using namespace Engine;

namespace {
// World-space bottom-left corner and size of a rectangle (interface space is screen pixels).
Rect WorldRect(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
// The text names the case in a failure message, since the same four checks serve many of them.
void ExpectRect(const RectTransform& r, Rect expected, const std::string& what) {
    Rect got = WorldRect(r);
    EXPECT_NEAR(got.x, expected.x, 0.01) << what;
    EXPECT_NEAR(got.y, expected.y, 0.01) << what;
    EXPECT_NEAR(got.width, expected.width, 0.01) << what;
    EXPECT_NEAR(got.height, expected.height, 0.01) << what;
}
}  // namespace

// One child setup with its expected rectangle for two sizes of the parent, which tells apart what
// is fixed and what stretches.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect inSmall;  // parent 400 x 200 at the screen's origin
    Rect inLarge;  // parent resized to 800 x 600
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, ChildFollowsItsParentsResize) {
    Testing::Harness h;
    const auto& c = GetParam();
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& parent = UiTest::MakeRect("Parent", canvas.transform(), 0, 0, 400, 200);
    auto& child = UiTest::Rect(UI::CreateUIObject("Child", &parent));
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(child, c.inSmall, std::string(c.name) + " small");
    // Only the parent changes. The child is read again without a layout call in between, so its
    // rectangle has to follow from its anchors straight away.
    parent.SetSizeDelta({800, 600});
    ExpectRect(child, c.inLarge, std::string(c.name) + " large");
}

// In the top-right case the pivot sits at (400 − 10, 200 − 10) = (390, 190), and taking off the
// size 50 x 20 gives (340, 170). In the large parent it sits at (790, 590), which gives (740,
// 570). In the stretched case the size is a difference from the anchored area: 400 − 20 = 380
// wide, with 10 on each side as the pivot is in the middle.
INSTANTIATE_TEST_SUITE_P(Rects, Anchors,
                         ::testing::Values(
                             AnchorCase{"centred fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}, {350, 275, 100, 50}},
                             AnchorCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {340, 170, 50, 20}, {740, 570, 50, 20}},
                             AnchorCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 160}, {10, 20, 780, 560}},
                             AnchorCase{"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 400, 30}, {0, 5, 800, 30}},
                             AnchorCase{"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {200, 0, 200, 200}, {400, 0, 400, 600}},
                             AnchorCase{"pivot at left edge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {60, 60}, {20, 70, 60, 60}, {20, 270, 60, 60}}));

TEST(RectTransform, OffsetsSizesAndMovingTheLocalPositionStayConsistent) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& parent = UiTest::MakeRect("Parent", canvas.transform(), 0, 0, 400, 200);
    auto& r = UiTest::Rect(UI::CreateUIObject("R", &parent));
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({10, 20});
    // Offsets are measured from the anchors, here the parent's corners: the width is 400 − 10 − 30
    // = 360 and the height 200 − 20 − 40 = 140.
    r.SetOffsetMax({-30, -40});
    ExpectRect(r, {10, 20, 360, 140}, "offsets");
    // The anchors stay 400 apart, so a width of 100 means a size difference of −300. The size
    // asked for is the real one, not that difference.
    r.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_NEAR(r.size().x, 100, 1e-4);
    // A tween moving the local position moves the anchored position with it.
    Vector2 before = r.anchoredPosition();
    r.SetLocalPosition(r.localPosition() + Vector3{5, 7, 0});
    EXPECT_NEAR(r.anchoredPosition().x, before.x + 5, 1e-4);
    EXPECT_NEAR(r.anchoredPosition().y, before.y + 7, 1e-4);
    EXPECT_TRUE(r.ContainsScreenPoint(r.ScreenCenter()));
}

TEST(Canvas, RootFollowsTheScreenAndTheReferenceResolution) {
    Testing::Harness h;
    Screen::SetSize(1920, 1080);
    auto& canvas = UiTest::MakeCanvas("Canvas");
    // Both ratios are 1.5 (1920 / 1280 and 1080 / 720), so the weight between them does not matter
    // here. The canvas is then 1920 / 1.5 = 1280 units wide.
    canvas.SetReferenceResolution({1280, 720}, 0.5f);
    canvas.UpdateLayout();
    EXPECT_NEAR(canvas.scaleFactor(), 1.5f, 1e-4);
    EXPECT_NEAR(canvas.rectTransform()->size().x, 1280, 0.01);
    auto& full = UiTest::Rect(UI::CreateUIObject("Full", &canvas.transform()));
    full.StretchToParent();
    ExpectRect(full, {0, 0, 1920, 1080}, "full screen");
    // The ratios are now 720 / 1280 and 1280 / 720. Whatever scale comes of them, the stretched
    // child must still cover the whole screen in pixels.
    Screen::SetSize(720, 1280);  // turned to portrait
    Canvas::ForceUpdateCanvases();
    ExpectRect(full, {0, 0, 720, 1280}, "portrait");
}

// Lengths and starts run along the group's own axis, so one test body serves rows and columns
// alike.
struct RowCase {
    const char* name;
    bool vertical, controlSize, forceExpand;
    float parentLength;
    std::vector<float> expectedStarts, expectedLengths;  // along the row, from the start edge
};

class RowLayout : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowLayout, ChildrenShareTheLengthTheParentGives) {
    Testing::Harness h;
    const auto& c = GetParam();
    auto& canvas = UiTest::MakeCanvas("Canvas");
    // The side across the row is fixed at 100; only the side along it varies with the case.
    auto& row = UiTest::MakeRect("Row", canvas.transform(), 0, 0, c.vertical ? 100 : c.parentLength, c.vertical ? c.parentLength : 100);
    // The two branches yield unrelated pointer types, so one is cast to the shared base class to
    // give the expression a single type.
    HorizontalOrVerticalLayoutGroup* g = c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(&row.gameObject().AddComponent<VerticalLayoutGroup>())
                                                    : &row.gameObject().AddComponent<HorizontalLayoutGroup>();
    g->spacing = 10;
    g->padding = {5, 5, 5, 5};
    g->childControlWidth = g->childControlHeight = c.controlSize;
    g->childForceExpandWidth = g->childForceExpandHeight = c.forceExpand;
    std::vector<RectTransform*> kids;
    for (float preferred : {40.f, 60.f}) {
        // The item's own size is 30, different from both preferred lengths, so the result shows
        // whether the group has set the size or left it alone.
        auto& k = UiTest::MakeRect("Item", row, 0, 0, 30, 30);
        auto& e = k.gameObject().AddComponent<LayoutElement>();
        (c.vertical ? e.preferredHeight : e.preferredWidth) = preferred;
        (c.vertical ? e.minHeight : e.minWidth) = preferred / 2;
        kids.push_back(&k);
    }
    // The groups and their settings are complete at this point; the children are measured only
    // after this pass has placed them.
    canvas.UpdateLayout();
    for (size_t i = 0; i < kids.size(); ++i) {
        Rect w = WorldRect(*kids[i]);
        Rect p = WorldRect(row);
        // A column starts at the top while y grows upwards, so its start is the distance between
        // the two top edges. A row's start is the distance between the left edges.
        float start = c.vertical ? (p.y + p.height) - (w.y + w.height) : w.x - p.x;
        EXPECT_NEAR(start, c.expectedStarts[i], 0.01) << c.name << " child " << i;
        EXPECT_NEAR(c.vertical ? w.height : w.width, c.expectedLengths[i], 0.01) << c.name << " child " << i;
        // Across the row: padding and, when controlled and expanded, the full inner height.
        if (c.controlSize && c.forceExpand) {
            // 100 across less 5 of padding on each side leaves 90.
            EXPECT_NEAR(c.vertical ? w.width : w.height, 90, 0.01) << c.name;
        }
    }
}

// Expanded: 300 − 10 padding − 10 spacing = 280, which is 180 more than the preferred 100. Each
// child gets 90 extra, so 130 and 150, and the second starts at 5 + 130 + 10 = 145. Squeezed: 70
// is 20 above the minimum of 50, out of the 50 between minimum and preferred, so each child gets
// 0.4 of its own range: 20 + 0.4 × 20 = 28 and 30 + 0.4 × 30 = 42.
INSTANTIATE_TEST_SUITE_P(Groups, RowLayout,
                         ::testing::Values(
                             // Preferred sizes fit: 5 + 40 + 10 + 60 = 115; the rest is shared out when expanding.
                             RowCase{"horizontal preferred", false, true, false, 300, {5, 55}, {40, 60}},
                             RowCase{"horizontal expanded", false, true, true, 300, {5, 145}, {130, 150}},
                             // Too little room (70 for 100 preferred): between minimum (20, 30) and preferred (40, 60).
                             RowCase{"horizontal squeezed", false, true, false, 90, {5, 43}, {28, 42}},
                             // Sizes left alone: the children keep 30 each.
                             RowCase{"horizontal uncontrolled", false, false, false, 300, {5, 45}, {30, 30}},
                             RowCase{"vertical preferred", true, true, false, 300, {5, 55}, {40, 60}},
                             RowCase{"vertical expanded, grown", true, true, true, 500, {5, 245}, {230, 250}}));

struct GridCase {
    float width;
    int expectedColumns, expectedRows;
};

class GridColumns : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridColumns, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& grid = UiTest::MakeRect("Grid", canvas.transform(), 0, 0, GetParam().width, 400);
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    std::vector<RectTransform*> cells;
    // The cells start at 1 x 1, so the measured width of 100 must come from the grid's cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(&UiTest::MakeRect("Cell", grid, 0, 0, 1, 1));
    canvas.UpdateLayout();
    int columns = 0, rows = 0;
    // The shape is asked for with the number of children and returned through the two references.
    g.GridShape(7, columns, rows);
    EXPECT_EQ(columns, GetParam().expectedColumns);
    EXPECT_EQ(rows, GetParam().expectedRows);
    Rect p = WorldRect(grid);
    for (int i = 0; i < 7; ++i) {
        Rect w = WorldRect(*cells[static_cast<size_t>(i)]);
        EXPECT_NEAR(w.width, 100, 0.01);
        // Cells fill a row from the left before starting the next one down, at steps of 100 + 10
        // across and 50 + 10 down. With 4 columns, cell 5 is in column 1 of row 1, at 110 and 60.
        EXPECT_NEAR(w.x - p.x, (i % columns) * 110.f, 0.01) << i;
        EXPECT_NEAR((p.y + p.height) - (w.y + w.height), (i / columns) * 60.f, 0.01) << i;
    }
    // Spacing lies only between rows, so the last one is taken off: 2 rows need 2 × 60 − 10 = 110.
    EXPECT_NEAR(g.PreferredSize(1), rows * 60.f - 10, 0.01);
}

// n columns need n × 110 − 10 of width. Two need 210, so 209 still gives one column. At 450 four
// fit (430) but five do not (540), and 7 cells then take 2 rows. At 2000 there is room for 18, but
// the columns stop at the number of cells.
INSTANTIATE_TEST_SUITE_P(Widths, GridColumns,
                         ::testing::Values(GridCase{100, 1, 7}, GridCase{209, 1, 7}, GridCase{210, 2, 4}, GridCase{450, 4, 2}, GridCase{2000, 7, 1}));

TEST(ContentSizeFitter, ParentGrowsWithItsVerticalListAndShrinksBack) {
    Testing::Harness h;
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& list = UiTest::MakeRect("List", canvas.transform(), 0, 0, 200, 10);
    auto& g = list.gameObject().AddComponent<VerticalLayoutGroup>();
    g.spacing = 4;
    g.padding = {0, 0, 8, 8};
    // Expansion is off, so the rows do not take up spare height and the list's height comes from
    // preferred heights, padding and spacing alone.
    g.childForceExpandHeight = false;
    auto& fit = list.gameObject().AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        auto& r = UiTest::MakeRect("Row", list, 0, 0, 10, 10);
        // The row is 10 tall but prefers 30; the list's height must be built from the preference.
        r.gameObject().AddComponent<LayoutElement>().preferredHeight = 30;
        rows.push_back(&r.gameObject());
    }
    canvas.UpdateLayout();
    EXPECT_NEAR(list.size().y, 8 + 3 * 30 + 2 * 4 + 8, 0.01);
    EXPECT_NEAR(list.size().x, 200, 0.01);  // unconstrained axis untouched
    // An inactive row must drop out together with its spacing: 8 + 60 + 4 + 8 = 80 instead of 114.
    rows[2]->SetActive(false);
    canvas.UpdateLayout();
    EXPECT_NEAR(list.size().y, 8 + 2 * 30 + 4 + 8, 0.01);
}

TEST(SafeArea, AnchorsFollowTheSafeAreaWhenItChanges) {
    Testing::Harness h;
    Screen::SetSize(1000, 500);
    auto& canvas = UiTest::MakeCanvas("Canvas");
    auto& panel = UiTest::Rect(UI::CreateUIObject("Panel", &canvas.transform()));
    panel.gameObject().AddComponent<SafeAreaFitter>();
    // The fitter is given a frame to run before the first check. With no safe area set by the
    // test, the panel covers the screen.
    h.Step();
    ExpectRect(panel, {0, 0, 1000, 500}, "whole screen");
    // The area becomes anchors as fractions of the screen: 50 / 1000 = 0.05 on the left and 480 /
    // 500 = 0.96 at the top. The next step must pick up the change.
    Screen::SetSafeArea({50, 0, 900, 480});  // a notch on each side and a status bar
    h.Step();
    EXPECT_NEAR(panel.anchorMin().x, 0.05f, 1e-5);
    EXPECT_NEAR(panel.anchorMax().y, 0.96f, 1e-5);
    ExpectRect(panel, {50, 0, 900, 480}, "safe area");
}
