#pragma once
// One icon of the promotion bar: the game's (possibly animated) icon, faded in, tappable.
#include <cstdint>

#include "crosspromo/Utilities.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class CrossPromoBarGameBox : public Engine::Component {
public:
    // Scene set-up (the template).
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::Image> m_gameIcon;
    Engine::Ref<Engine::Button> m_button;

    // Takes the game at `index` of the catalogue's reordered list and starts loading its icon.
    CrossPromoBarGameBox& Initialize(int32_t index, Utilities::BannerGameClickAction redirectTo);
    // Starts the icon frames (when there are several) and the fade-in.
    void Show();
    // Lifts the icon above its neighbours and makes it pulse and wiggle.
    void DrowAttention();
    void Click();

    bool HasIcon() const { return m_hasIcon; }
    int32_t Index() const { return _index; }

    void Awake() override;

private:
    void IconFailed(int32_t index);
    bool m_hasIcon = true;
    int32_t _index = 0;
    Utilities::BannerGameClickAction m_redirectTo = Utilities::BannerGameClickAction::STORE;
    Engine::RectTransform* m_RT = nullptr;  // its own rectangle
    Engine::Ref<Engine::CanvasGroup> m_CG;
};

}  // namespace Quillfen::CrossPromo
