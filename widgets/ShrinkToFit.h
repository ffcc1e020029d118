#pragma once
// Shrinks what its rectangle holds, by the rectangle's own scale, so a box of `size` (canvas
// units) fits inside it with `margin` to spare on every side: a popup card made for a wide
// screen stays whole on a narrow one. It never enlarges.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quillfen::Widgets {

class ShrinkToFit : public Engine::Component {
public:
    explicit ShrinkToFit(Engine::Vector2 size = {}, float margin = 16) : _size(size), _margin(margin) {}
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    Engine::Vector2 _size;
    float _margin;
};

}  // namespace Quillfen::Widgets
