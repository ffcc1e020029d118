#pragma once
// Moves a popup's panel out of the way of a collapsible banner: while one is on screen the
// popup opens (and stays) in its collapsed layout, otherwise in its normal one. A layout is the
// panel's rectangle and which of two object lists is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Quillfen {

class Popup;

struct PanelRect {
    Engine::Vector2 anchoredPosition{};
    Engine::Vector2 sizeDelta{};
    Engine::Vector2 anchorMin{};
    Engine::Vector2 anchorMax{};
};

class CollapsibleBannerPopupAdapter : public Engine::Component {
public:
    // Scene settings.
    struct Setup {
        Popup* popup = nullptr;
        Engine::RectTransform* panel = nullptr;
        PanelRect normalPanelRect{};
        PanelRect collapsedPanelRect{};
        std::vector<Engine::GameObject*> normalModeObjects{};
        std::vector<Engine::GameObject*> collapsedModeObjects{};
    };

    explicit CollapsibleBannerPopupAdapter(const Setup& setup);

    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    bool collapsedLayout() const { return _collapsed; }

private:
    void OnPopupOpen();
    void ApplyLayout(bool collapsed);

    Engine::Ref<Popup> popup;
    Engine::Ref<Engine::GameObject> panel;  // the object whose rectangle is the panel
    PanelRect normalPanelRect;
    PanelRect collapsedPanelRect;
    std::vector<Engine::Ref<Engine::GameObject>> normalModeObjects;
    std::vector<Engine::Ref<Engine::GameObject>> collapsedModeObjects;

    bool _collapsed = false;
    Engine::SubscriptionId _openSubscription = 0;
    Engine::SubscriptionId _visibilitySubscription = 0;
};

}  // namespace Quillfen
