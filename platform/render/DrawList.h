#pragma once
// The frame's draw list: every visible drawable, sorted back to front.
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class Camera;
class Drawable;
class Painter;

class DrawList {
public:
    struct Item {
        int layer;
        int order;
        unsigned long long sequence;
        Drawable* drawable;
    };

    // Collects and sorts every visible drawable.
    void Build();
    const std::vector<Item>& items() const { return _items; }
    // Clears with the main camera's background and draws the list.
    void Draw(Painter& painter) const;

    // Builds and draws one frame (what the backends call).
    static void RenderFrame(Painter& painter);
    // Every registered drawable (visible or not), for tests.
    static const std::vector<Drawable*>& Registered();

private:
    std::vector<Item> _items;
};

}  // namespace Engine
