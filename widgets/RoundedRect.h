#pragma once
// A generated rounded rectangle picture: crisp at any size, for cards and buttons.
#include <memory>

#include "platform/core/Math.h"

namespace Engine {
class Sprite;
}

namespace Quillfen::Widgets {

struct RoundedRectDef {
    Engine::Color fill = Engine::Color::White();
    // Corner radius as a share of the picture's side.
    float radius = 0.22f;
    // Drawn round the edge unless fully transparent.
    Engine::Color border = Engine::Color::Clear();
};

std::shared_ptr<Engine::Sprite> RoundedRect(const RoundedRectDef& def = {});

}  // namespace Quillfen::Widgets
