/*
 * A painter that stores the calls made on it instead of drawing, so that a frame can be compared
 * with another and replayed in full or in part. Calls sit in one list, and triangle calls refer by
 * offset into two shared arrays of vertices and indices. Begin must come first, as it empties all
 * three and sets the size that Add culls against. Sprites are held as bare pointers, so a replay
 * needs them alive, while comparisons read only the serial.
 */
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
// The memcmp in SameCall would also compare any padding inside Vertex, whose bytes are arbitrary.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared as plain floats");

template <class Point, class At>
void Box(const Point* points, int count, At at, Vector2& lo, Vector2& hi) {
    lo = hi = count > 0 ? at(points[0]) : Vector2{};
    for (int i = 1; i < count; ++i) {
        Vector2 p = at(points[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}
}  // namespace

// For triangles this goes no further than serial, colour, drawn size and counts; SameCall compares
// the vertices and indices, which a Call does not hold itself.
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

// On a frame 800 pixels wide, a box from x -50 to 0 is dropped and one from -50 to 1 is kept. The
// returned pointer is good only until the next call is added, as _calls may move when it grows.
FrameRecord::Call* FrameRecord::Add(Kind kind, Vector2 lo, Vector2 hi) {
    // Written so that a NaN corner keeps the call.
    if (hi.x <= 0 || hi.y <= 0 || lo.x >= float(_width) || lo.y >= float(_height)) return nullptr;
    Call& c = _calls.emplace_back();
    c.kind = kind;
    c.lo = lo;
    c.hi = hi;
    return &c;
}

void FrameRecord::Clear(Color color) {
    // The box is the whole frame, so a Clear that keeps changing colour overlaps every later call,
    // and ChooseKept then keeps none of them.
    if (Call* c = Add(Kind::Clear, {0, 0}, {float(_width), float(_height)})) c->color = color;
}

void FrameRecord::DrawTriangles(const Sprite* sprite, Vector2 drawnPixels, const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    // Art that has left the screen (balloons drifting away) changes nothing that is seen.
    Vector2 lo, hi;
    Box(vertices, vertexCount, [](const Vertex& v) { return v.position; }, lo, hi);
    Call* c = vertexCount > 0 ? Add(Kind::Triangles, lo, hi) : nullptr;
    if (!c) return;
    c->sprite = sprite;
    c->serial = sprite ? sprite->serial() : 0;
    c->drawn = drawnPixels;
    // Offsets are stored, not pointers, since the arrays may move as they grow.
    c->firstVertex = static_cast<uint32_t>(_vertices.size());
    c->vertexCount = static_cast<uint32_t>(vertexCount);
    c->firstIndex = static_cast<uint32_t>(_indices.size());
    c->indexCount = static_cast<uint32_t>(indices && indexCount > 0 ? indexCount : 0);
    _vertices.insert(_vertices.end(), vertices, vertices + c->vertexCount);
    if (c->indexCount) _indices.insert(_indices.end(), indices, indices + c->indexCount);
}

void FrameRecord::DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, bool flipX, bool flipY, Rect uv) {
    Vector2 lo, hi;
    Box(corners, 4, [](const Vector2& p) { return p; }, lo, hi);
    Call* c = Add(Kind::Quad, lo, hi);
    if (!c) return;
    c->sprite = sprite;
    c->serial = sprite ? sprite->serial() : 0;
    c->color = color;
    c->flipX = flipX;
    c->flipY = flipY;
    c->uv = uv;
    for (int i = 0; i < 4; ++i) c->corners[i] = corners[i];
}

void FrameRecord::ReplayCall(Painter& target, const Call& c) const {
    switch (c.kind) {
        case Kind::Clear: target.Clear(c.color); break;
        case Kind::Triangles:
            target.DrawTriangles(c.sprite, c.drawn, _vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                                 c.indexCount ? _indices.data() + c.firstIndex : nullptr, static_cast<int>(c.indexCount));
            break;
        case Kind::Quad: target.DrawQuad(c.sprite, c.corners, c.color, c.flipX, c.flipY, c.uv); break;
    }
}

void FrameRecord::Replay(Painter& target) const {
    for (const Call& c : _calls) ReplayCall(target, c);
}

// Entries past the end of the mask count as 0. One replay with 1 and another with 0 under the same
// mask of zeros and ones together draw each call once.
void FrameRecord::Replay(Painter& target, const std::vector<uint8_t>& mask, uint8_t drawn) const {
    for (size_t i = 0; i < _calls.size(); ++i)
        if ((i < mask.size() ? mask[i] : 0) == drawn) ReplayCall(target, _calls[i]);
}

Rect FrameRecord::Bounds(size_t i) const {
    const Call& c = _calls[i];
    return {c.lo.x, c.lo.y, c.hi.x - c.lo.x, c.hi.y - c.lo.y};
}

// The margin counts once per pair: with margin 2, a box ending at x 10 overlaps one level with it
// that starts at 12, but not one that starts at 13.
bool FrameRecord::Overlap(size_t a, size_t b, float margin) const {
    const Call &x = _calls[a], &y = _calls[b];
    // NaN boxes count as overlapping everything.
    return !(x.hi.x + margin < y.lo.x || y.hi.x + margin < x.lo.x || x.hi.y + margin < y.lo.y || y.hi.y + margin < x.lo.y);
}

// Calls and arrays are copied together, because the offsets only fit the arrays they were made
// for.
void FrameRecord::CopyFrom(const FrameRecord& other) {
    _width = other._width;
    _height = other._height;
    _calls = other._calls;
    _vertices = other._vertices;
    _indices = other._indices;
}

bool FrameRecord::SameCall(size_t i, const FrameRecord& other, size_t j) const {
    // A different frame size fails every comparison, so pixels kept before a resize are dropped at
    // the next drawn frame.
    if (i >= _calls.size() || j >= other._calls.size() || _width != other._width || _height != other._height) return false;
    const Call& a = _calls[i];
    const Call& b = other._calls[j];
    if (!(a == b)) return false;
    if (a.kind != Kind::Triangles) return true;
    // Each side uses its own offset, since the same call lies elsewhere in the arrays once calls
    // before it came or went.
    return (a.vertexCount == 0 || std::memcmp(_vertices.data() + a.firstVertex, other._vertices.data() + b.firstVertex, a.vertexCount * sizeof(Vertex)) == 0) &&
           (a.indexCount == 0 || std::memcmp(_indices.data() + a.firstIndex, other._indices.data() + b.firstIndex, a.indexCount * sizeof(int)) == 0);
}

bool FrameRecord::SameAs(const FrameRecord& other) const {
    if (_width != other._width || _height != other._height || _calls.size() != other._calls.size()) return false;
    for (size_t i = 0; i < _calls.size(); ++i)
        if (!SameCall(i, other, i)) return false;
    return true;
}

}  // namespace Engine
