#include "platform/render/FrameRecord.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Sprite.h"

namespace Engine {

namespace {
// Bit for bit: equal bits give equal pixels, and a NaN only ever costs a redraw.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared as plain floats");

// Whether points span a box that meets the target; outside it a call colours no pixel.
template <class Point>
bool Meets(const Point* points, int count, int width, int height, Vector2 (*at)(const Point&)) {
    if (count <= 0) return false;
    Vector2 lo = at(points[0]), hi = lo;
    for (int i = 1; i < count; ++i) {
        Vector2 p = at(points[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Written so that a NaN corner keeps the call.
    return !(hi.x <= 0 || hi.y <= 0 || lo.x >= float(width) || lo.y >= float(height));
}
}  // namespace

bool FrameRecord::Call::operator==(const Call& o) const {
    if (kind != o.kind || serial != o.serial || !SameBits(color, o.color)) return false;
    switch (kind) {
        case Kind::Clear: return true;
        case Kind::Triangles: return SameBits(drawn, o.drawn) && vertexCount == o.vertexCount && indexCount == o.indexCount;
        case Kind::Quad: return flipX == o.flipX && flipY == o.flipY && SameBits(corners, o.corners) && SameBits(uv, o.uv);
    }
    return false;
}

void FrameRecord::Begin(int width, int height) {
    _width = width;
    _height = height;
    _calls.clear();
    _vertices.clear();
    _indices.clear();
}

void FrameRecord::Clear(Color color) {
    Call& c = _calls.emplace_back();
    c.kind = Kind::Clear;
    c.color = color;
}

void FrameRecord::DrawTriangles(const Sprite* sprite, Vector2 drawnPixels, const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    // Art that has left the screen (balloons drifting away) changes nothing that is seen.
    if (!Meets(vertices, vertexCount, _width, _height, +[](const Vertex& v) { return v.position; })) return;
    Call& c = _calls.emplace_back();
    c.kind = Kind::Triangles;
    c.sprite = sprite;
    c.serial = sprite ? sprite->serial() : 0;
    c.drawn = drawnPixels;
    c.firstVertex = static_cast<uint32_t>(_vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertexCount > 0 ? vertexCount : 0);
    c.firstIndex = static_cast<uint32_t>(_indices.size());
    c.indexCount = static_cast<uint32_t>(indices && indexCount > 0 ? indexCount : 0);
    _vertices.insert(_vertices.end(), vertices, vertices + c.vertexCount);
    if (c.indexCount) _indices.insert(_indices.end(), indices, indices + c.indexCount);
}

void FrameRecord::DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, bool flipX, bool flipY, Rect uv) {
    if (!Meets(corners, 4, _width, _height, +[](const Vector2& p) { return p; })) return;
    Call& c = _calls.emplace_back();
    c.kind = Kind::Quad;
    c.sprite = sprite;
    c.serial = sprite ? sprite->serial() : 0;
    c.color = color;
    c.flipX = flipX;
    c.flipY = flipY;
    c.uv = uv;
    for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
}

void FrameRecord::Replay(Painter& target, size_t from, long to) const {
    size_t end = to < 0 ? _calls.size() : std::min(_calls.size(), static_cast<size_t>(to));
    for (size_t i = from; i < end; ++i) {
        const Call& c = _calls[i];
        switch (c.kind) {
            case Kind::Clear: target.Clear(c.color); break;
            case Kind::Triangles:
                target.DrawTriangles(c.sprite, c.drawn, _vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                                     c.indexCount ? _indices.data() + c.firstIndex : nullptr, static_cast<int>(c.indexCount));
                break;
            case Kind::Quad: target.DrawQuad(c.sprite, c.corners, c.color, c.flipX, c.flipY, c.uv); break;
        }
    }
}

bool FrameRecord::SameCall(size_t i, const FrameRecord& other, size_t j) const {
    const Call& a = _calls[i];
    const Call& b = other._calls[j];
    if (!(a == b)) return false;
    if (a.kind != Kind::Triangles) return true;
    return (a.vertexCount == 0 || std::memcmp(_vertices.data() + a.firstVertex, other._vertices.data() + b.firstVertex, a.vertexCount * sizeof(Vertex)) == 0) &&
           (a.indexCount == 0 || std::memcmp(_indices.data() + a.firstIndex, other._indices.data() + b.firstIndex, a.indexCount * sizeof(int)) == 0);
}

bool FrameRecord::SameAs(const FrameRecord& other) const {
    return _width == other._width && _height == other._height && _calls.size() == other._calls.size() && SharedCalls(other) == _calls.size();
}

size_t FrameRecord::SharedCalls(const FrameRecord& other) const {
    if (_width != other._width || _height != other._height) return 0;
    size_t n = std::min(_calls.size(), other._calls.size()), i = 0;
    while (i < n && SameCall(i, other, i)) ++i;
    return i;
}

bool FrameRecord::StartsWith(const FrameRecord& prefix) const {
    return prefix._calls.size() <= _calls.size() && SharedCalls(prefix) == prefix._calls.size();
}

void FrameRecord::CopyFirstCalls(const FrameRecord& other, size_t count) {
    count = std::min(count, other._calls.size());
    _width = other._width;
    _height = other._height;
    _calls.assign(other._calls.begin(), other._calls.begin() + static_cast<long>(count));
    uint32_t vertices = 0, indices = 0;
    for (const Call& c : _calls)
        if (c.kind == Kind::Triangles) {
            vertices = std::max(vertices, c.vertexEnd());
            indices = std::max(indices, c.indexEnd());
        }
    _vertices.assign(other._vertices.begin(), other._vertices.begin() + vertices);
    _indices.assign(other._indices.begin(), other._indices.begin() + indices);
}

}  // namespace Engine
