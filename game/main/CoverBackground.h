#pragma once
// A background that covers the whole view with its proportions kept. Of its pictures (a tall
// and a wide one) it shows the one closest to the view's shape, scaled until no edge of the view
// is bare; what overhangs is cut off evenly on both sides. On an object with a sprite renderer
// it covers the main camera's view; on an interface image, its parent rectangle. It follows the
// window from frame to frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {
class Sprite;
}

namespace MainGame {

class CoverBackground : public Engine::Component {
public:
    using SpriteRef = std::shared_ptr<Engine::Sprite>;
    explicit CoverBackground(std::vector<SpriteRef> pictures = {}) : _pictures(std::move(pictures)) {}

    // The picture whose width-to-height ratio is nearest `aspect` (compared as ratios, so a
    // picture twice too wide is as far off as one twice too tall).
    static SpriteRef Closest(const std::vector<SpriteRef>& pictures, float aspect);
    // The smallest size of a picture's proportions that covers `view`.
    static Engine::Vector2 CoverSize(Engine::Vector2 picture, Engine::Vector2 view);

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    std::vector<SpriteRef> _pictures;
    Engine::Vector2 _fittedView{};
    const Engine::Sprite* _fittedPicture = nullptr;
};

}  // namespace MainGame
