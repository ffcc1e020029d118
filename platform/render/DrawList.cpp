/*
 * Turns the registered drawables into one sorted list per frame and paints it through whichever
 * painter it is given, so the same path serves drawing and recording.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Painter.h"

namespace Engine {

std::vector<Drawable*>& DrawRegistry();

const std::vector<Drawable*>& DrawList::Registered() { return DrawRegistry(); }

void DrawList::Build() {
    _items.clear();
    for (Drawable* d : DrawRegistry())
        if (d->IsVisible()) _items.push_back(Item{d->SortingLayerIndex(), d->SortingOrder(), d->drawSequence(), d});
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // The sequence number is unique to a drawable, so ties come out the same way each frame
        // although std::sort is not stable.
        return a.sequence < b.sequence;
    });
}

void DrawList::Draw(Painter& painter) const {
    const Camera* camera = Camera::main();
    painter.Clear(camera ? camera->backgroundColor : Color::Black());
    for (const Item& item : _items) item.drawable->Draw(painter, camera);
}

void DrawList::RenderFrame(Painter& painter) {
    static DrawList list;
    list.Build();
    list.Draw(painter);
}

}  // namespace Engine
