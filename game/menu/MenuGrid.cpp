/*
 * Fit picks the columns, rows and scale for a number of cells; SetLayout feeds it the padded
 * rectangle and places the children row by row with the result. Cells and gaps share one scale, so
 * the proportions hold.
 */
#include "game/menu/MenuGrid.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

using namespace Engine;

MenuGrid::Shape MenuGrid::Fit(int count, Vector2 area, Vector2 cell, Vector2 gap, float maxScale) {
    Shape best;
    if (count <= 0 || area.x <= 0 || area.y <= 0) return best;
    for (int columns = 1; columns <= count; ++columns) {
        // Rounds up: 11 cells in 4 columns need (11 + 3) / 4 = 3 rows.
        const int rows = (count + columns - 1) / columns;
        const float width = float(columns) * cell.x + float(columns - 1) * gap.x;
        const float height = float(rows) * cell.y + float(rows - 1) * gap.y;
        // For 11 cells of 180 x 200 with gaps 18 and 22 in 1000 x 500, five columns give 500 / 644
        // = 0.78, six give 1000 / 1170 = 0.85 and seven 0.73, so six win.
        const float scale = std::min({area.x / width, area.y / height, maxScale});
        // The small margin keeps rounding noise from replacing an equal result with more columns.
        if (scale > best.scale * 1.0001f) best = {columns, rows, scale};
    }
    return best;
}

void MenuGrid::SetLayout() {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    auto lease = _childScratch.Borrow();
    auto& children = *lease;
    LayoutChildren(children);
    const Vector2 size = rect->size();
    const Vector2 area{size.x - float(padding.left + padding.right), size.y - float(padding.top + padding.bottom)};
    const int count = static_cast<int>(children.size());
    _shape = Fit(count, area, cellSize, spacing, maxScale);
    // No children, or padding that uses up the rectangle, gives scale 0; the children then stay
    // where they are.
    if (_shape.scale <= 0) return;
    const float s = _shape.scale;
    const float cellW = cellSize.x * s, cellH = cellSize.y * s, gapX = spacing.x * s, gapY = spacing.y * s;
    const float blockH = float(_shape.rows) * cellH + float(_shape.rows - 1) * gapY;
    const float top = float(padding.top) + (area.y - blockH) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / _shape.columns, column = i % _shape.columns;
        // The last row may be short: with 11 cells in 6 columns it holds min(6, 11 - 6) = 5 and is
        // centred by its own width.
        const int inRow = std::min(_shape.columns, count - row * _shape.columns);
        const float rowW = float(inRow) * cellW + float(inRow - 1) * gapX;
        const float left = float(padding.left) + (area.x - rowW) / 2;
        PlaceChild(*children[static_cast<size_t>(i)], 0, left + float(column) * (cellW + gapX), cellW);
        PlaceChild(*children[static_cast<size_t>(i)], 1, top + float(row) * (cellH + gapY), cellH);
    }
}
