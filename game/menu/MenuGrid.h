#pragma once
// The mode buttons' grid: as many columns as make the buttons biggest in the rectangle, so the
// grid reflows with the screen's shape (6 + 5 on a wide screen, 4 + 4 + 3 at 4:3, three columns
// in portrait). Every row is centred, the whole block sits in the middle, and nothing leaves the
// rectangle. It runs in the canvas layout pass, so a resized window reflows on its next frame.
#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

class MenuGrid : public Engine::LayoutGroup {
public:
    Engine::Vector2 cellSize{180, 200};  // at scale 1, with the buttons' own proportions
    Engine::Vector2 spacing{18, 22};
    float maxScale = 1.3f;               // buttons stop growing here on roomy screens

    struct Shape {
        int columns = 1;
        int rows = 0;
        float scale = 0;
    };
    // The column count that draws `count` cells biggest in `area` (ties keep fewer columns).
    static Shape Fit(int count, Engine::Vector2 area, Engine::Vector2 cell, Engine::Vector2 spacing, float maxScale);

    void SetLayout() override;
    float MinSize(int) const override { return 0; }
    float PreferredSize(int) const override { return 0; }

    const Shape& shape() const { return _shape; }

private:
    Shape _shape;
};
