#include "platform/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void RawImage::DrawGraphic(Painter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt || uvRect.width <= 0 || uvRect.height <= 0) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    Vector3 w[4];
    rt->GetWorldCorners(w);
    const Vector2 origin = w[0].XY(), right = (w[3] - w[0]).XY(), up = (w[1] - w[0]).XY();
    auto at = [&](float u, float v) { return origin + right * u + up * v; };
    // One quad per texture tile the rectangle covers (a handful: the rectangle is at most a
    // few repeats wide), each showing its part of the tile.
    constexpr int MAX_TILES = 64;
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width, v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
    const float firstU = std::floor(u0), firstV = std::floor(v0);
    int drawn = 0;
    for (float tv = firstV; tv < v1 && drawn < MAX_TILES; tv += 1) {
        const float a0 = std::max(v0, tv), a1 = std::min(v1, tv + 1);
        if (a1 <= a0) continue;
        for (float tu = firstU; tu < u1 && drawn < MAX_TILES; tu += 1, ++drawn) {
            const float b0 = std::max(u0, tu), b1 = std::min(u1, tu + 1);
            if (b1 <= b0) continue;
            // Where this piece sits in the rectangle (0..1 both ways, v up).
            const float x0 = (b0 - u0) / uvRect.width, x1 = (b1 - u0) / uvRect.width;
            const float y0 = (a0 - v0) / uvRect.height, y1 = (a1 - v0) / uvRect.height;
            Vector2 corners[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
            // The painter's texture rectangle counts y from the top.
            Rect uv{b0 - tu, 1 - (a1 - tv), b1 - b0, a1 - a0};
            painter.DrawQuad(texture.get(), corners, c, false, false, uv);
        }
    }
}

}  // namespace Engine
