#pragma once
// Anything that appears in the draw list: sprites, particles, interface canvases.
// The list is sorted by sorting layer, then order in layer, then registration order.
#include <cstdint>

namespace Engine {

class Camera;
class Painter;

class Drawable {
public:
    Drawable();
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    // Whether it draws this frame (enabled and active).
    virtual bool IsVisible() const = 0;
    virtual int SortingLayerIndex() const = 0;
    virtual int SortingOrder() const = 0;
    virtual void Draw(Painter& painter, const Camera* camera) = 0;

    uint64_t drawSequence() const { return _sequence; }

private:
    uint64_t _sequence;
};

}  // namespace Engine
