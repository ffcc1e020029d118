#pragma once
// A frame's drawing kept as the list of painter calls it made. The window draws each frame into
// a record first: a frame whose calls match the one on screen call for call has the same pixels,
// so it is neither drawn nor presented again; any other frame is replayed onto the real painter,
// which then receives exactly the calls it would have received directly.
#include <cstdint>
#include <vector>

#include "platform/render/Painter.h"

namespace Engine {

class FrameRecord : public Painter {
public:
    // Starts an empty record for a target of this size (what drawables see as width and height).
    void Begin(int width, int height);
    int width() const override { return _width; }
    int height() const override { return _height; }
    void Clear(Color color) override;
    void DrawTriangles(const Sprite* sprite, Vector2 drawnPixels, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, bool flipX = false, bool flipY = false,
                  Rect uv = {0, 0, 1, 1}) override;

    // Every call in order to `target`, or only those whose `mask` entry equals `drawn` (0 past
    // the mask's end). Sprites are those of this frame: replay it before anything they belong
    // to can be destroyed.
    void Replay(Painter& target) const;
    void Replay(Painter& target, const std::vector<uint8_t>& mask, uint8_t drawn) const;
    // True when both records hold the same calls with the same arguments and the same pictures
    // (sprites are told apart by their serial, never by address).
    bool SameAs(const FrameRecord& other) const;
    // Call i of this record and call j of `other` (same target size) are the same call.
    bool SameCall(size_t i, const FrameRecord& other, size_t j) const;
    // The box of what call i covers, in target pixels (origin bottom left).
    Rect Bounds(size_t i) const;
    // Whether the pixels calls a and b can touch come within `margin` pixels of each other.
    bool Overlap(size_t a, size_t b, float margin) const;
    void CopyFrom(const FrameRecord& other);
    size_t calls() const { return _calls.size(); }

private:
    enum class Kind : uint8_t { Clear, Triangles, Quad };
    struct Call {
        Kind kind = Kind::Clear;
        bool flipX = false, flipY = false;
        const Sprite* sprite = nullptr;
        uint64_t serial = 0;  // 0 without a sprite
        Color color{};
        Vector2 drawn{};                 // triangles: the drawn size of the whole sprite
        Vector2 corners[4]{};            // quads
        Rect uv{};                       // quads
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // triangles
        Vector2 lo{}, hi{};              // the box of what it covers, in target pixels
        bool operator==(const Call& o) const;
    };
    // The call if its box meets the target, else nullptr: off the target it colours no pixel.
    Call* Add(Kind kind, Vector2 lo, Vector2 hi);
    void ReplayCall(Painter& target, const Call& c) const;
    int _width = 0, _height = 0;
    std::vector<Call> _calls;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace Engine
