#pragma once
// A picture drawn through a texture rectangle: `uvRect` (x, y from the bottom, width, height in
// texture units) selects what fills the rectangle; beyond 0..1 the texture repeats, so moving
// the rectangle's x scrolls a tiled picture sideways.
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Sprite;

class RawImage : public Graphic {
public:
    std::shared_ptr<Sprite> texture;
    Rect uvRect{0, 0, 1, 1};

    void DrawGraphic(Painter& painter) override;
};

}  // namespace Engine
