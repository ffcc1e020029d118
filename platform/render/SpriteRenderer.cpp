/*
 * Turns a sprite, its size and its transform into four world corners, then into a screen quad. The
 * corners come from one place, so the reported bounds and the drawn quad agree for the same state.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"

namespace Engine {

Vector2 SpriteRenderer::size() const {
    // A size set earlier is kept but ignored while the mode is Simple.
    if (drawMode != SpriteDrawMode::Simple && _sizeSet) return _size;
    return sprite ? sprite->worldSize() : Vector2{};
}

void SpriteRenderer::SetSize(Vector2 worldSize) {
    _size = worldSize;
    _sizeSet = true;
    if (drawMode == SpriteDrawMode::Simple) drawMode = SpriteDrawMode::Sliced;
}

void SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    Vector2 s = size();
    Vector2 pivot = sprite ? sprite->pivot() : Vector2{0.5f, 0.5f};
    // The pivot lands on the local origin: size 4x2 with pivot (0.5, 0.5) spans x -2..2 and y
    // -1..1.
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y, x1 = x0 + s.x, y1 = y0 + s.y;
    const Transform& t = transform();
    out[0] = t.TransformPoint({x0, y0, 0});
    out[1] = t.TransformPoint({x0, y1, 0});
    out[2] = t.TransformPoint({x1, y1, 0});
    out[3] = t.TransformPoint({x1, y0, 0});
}

Rect SpriteRenderer::bounds() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or negative scale can make any corner the extreme, so all four are compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::IsVisible() const { return sprite && color.a > 0 && isActiveAndEnabled(); }

void SpriteRenderer::Draw(Painter& painter, const Camera* camera) {
    if (!camera) return;
    Vector3 w[4];
    GetWorldCorners(w);
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = camera->WorldToScreenPoint(w[i]).XY();
    painter.DrawQuad(sprite.get(), s, color, flipX, flipY);
}

}  // namespace Engine
