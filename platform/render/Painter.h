#pragma once
// A drawing surface in screen pixels (origin bottom left). The window, the offscreen software
// target and benchmarks implement it; drawables only ever see this interface.
#include <cstdint>

#include "platform/core/Math.h"

namespace Engine {

class Sprite;

struct Vertex {
    Vector2 position;  // screen pixels, origin bottom left
    Color color;
    Vector2 uv;        // 0..1 across the sprite, v = 0 at the top
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Clear(Color color) = 0;
    // Triangles textured with `sprite` (plain colour when null). `drawnPixels` is the size the
    // whole sprite covers on screen, so vector art is rasterised crisp for it.
    virtual void DrawTriangles(const Sprite* sprite, Vector2 drawnPixels, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;

    // A textured quad: corners bottom-left, top-left, top-right, bottom-right; `uv` selects part
    // of the sprite (x, y, width, height with y from the top).
    // Painters may take a faster path for quads; the default draws two triangles.
    virtual void DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, bool flipX = false, bool flipY = false,
                          Rect uv = {0, 0, 1, 1});
    void FillRect(Rect screenRect, Color color);
};

}  // namespace Engine
