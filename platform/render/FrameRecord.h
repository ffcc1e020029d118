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

    // Calls [from, to) in order to `target` (to < 0: to the end). Sprites are those of this
    // frame: replay it before anything they belong to can be destroyed.
    void Replay(Painter& target, size_t from = 0, long to = -1) const;
    // True when both records hold the same calls with the same arguments and the same pictures
    // (sprites are told apart by their serial, never by address).
    bool SameAs(const FrameRecord& other) const;
    // How many leading calls the two records share (both sizes equal too when they are the same).
    size_t SharedCalls(const FrameRecord& other) const;
    // Whether this record begins with all of `prefix`'s calls.
    bool StartsWith(const FrameRecord& prefix) const;
    // Becomes the first `count` calls of `other`.
    void CopyFirstCalls(const FrameRecord& other, size_t count);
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
        bool operator==(const Call& o) const;
        uint32_t vertexEnd() const { return firstVertex + vertexCount; }
        uint32_t indexEnd() const { return firstIndex + indexCount; }
    };
    // Calls i and j (of `other`) with their vertices and indices.
    bool SameCall(size_t i, const FrameRecord& other, size_t j) const;
    int _width = 0, _height = 0;
    std::vector<Call> _calls;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace Engine
