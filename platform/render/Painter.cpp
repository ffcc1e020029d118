/*
 * Reduces rectangles and quads to DrawTriangles calls, so a painter that implements only triangles
 * can show both.
 */
#include "platform/render/Painter.h"

#include <utility>

namespace Engine {

void Painter::DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, bool flipX, bool flipY, Rect uv) {
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vertex v[4] = {{corners[0], color, {u0, v1}}, {corners[1], color, {u0, v0}}, {corners[2], color, {u1, v0}}, {corners[3], color, {u1, v1}}};
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    float w = (corners[2] - corners[1]).Magnitude(), h = (corners[1] - corners[0]).Magnitude();
    // Scales the drawn part up to the whole sprite: 50 pixels showing a uv width of 0.25 make 200.
    // A uv size of zero is not divided by.
    Vector2 whole{uv.width > 0 ? w / uv.width : w, uv.height > 0 ? h / uv.height : h};
    DrawTriangles(sprite, whole, v, 4, INDICES, 6);
}

void Painter::FillRect(Rect r, Color color) {
    Vector2 c[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    DrawQuad(nullptr, c, color);
}

}  // namespace Engine
