#include "platform/render/Drawable.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
uint64_t g_nextSequence = 1;
}
std::vector<Drawable*>& DrawRegistry() {
    static std::vector<Drawable*> all;
    return all;
}

Drawable::Drawable() : _sequence(g_nextSequence++) { DrawRegistry().push_back(this); }

Drawable::~Drawable() {
    auto& all = DrawRegistry();
    // Most drawables die in creation order or from the back; search from the back.
    auto it = std::find(all.rbegin(), all.rend(), this);
    if (it != all.rend()) all.erase(std::next(it).base());
}

}  // namespace Engine
