#pragma once
// A strip of game icons on a screen (the menu, the transition screen): as many of the
// catalogue's bar games as fit, in position order, faded in, one of them wiggling to draw the
// eye. A tap opens the store screen with that game featured, or the game's own link.
#include <cstdint>
#include <vector>

#include "crosspromo/CrossPromoBarGameBox.h"
#include "crosspromo/Utilities.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class CrossPromoBar : public Engine::Component {
public:
    // Scene set-up.
    Utilities::BannerGameClickAction m_redirectTo = Utilities::BannerGameClickAction::STORE;
    Utilities::Orientation m_orientation = Utilities::Orientation::HORIZONTAL;
    float m_gameBoxSizeRatio = 0.75f;
    float m_gameBoxSpaceRatio = 0.01f;
    Engine::Ref<Engine::GameObject> m_gridGO;     // holds the icons (a grid layout)
    Engine::Ref<Engine::GameObject> m_loadingGO;  // shown until the icons appear

    // The largest n with n * size + (n - 1) * spacing below `length`; 0 when none fits or the
    // sizes make no sense.
    static int32_t FittingCount(float size, float spacing, float length);

    float gameBoxSize() const { return m_gameBoxSize; }
    float gameBoxSpacing() const { return m_gameBoxSpacing; }
    int32_t maxGameBoxAmount() const { return m_maxGameBoxAmount; }
    const std::vector<Engine::Ref<CrossPromoBarGameBox>>& gameBoxes() const { return m_gameBoxList; }
    bool attentionAlreadyDrawn() const { return m_attentionAlreadyDrawn; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Layout();
    Engine::Sequence Enable();
    Engine::Sequence Build();
    void DrawAttention();

    Engine::Ref<Engine::GridLayoutGroup> m_gridGLG;
    float m_totalHeight = 0, m_totalWidth = 0;
    float m_gameBoxSize = 0, m_gameBoxSpacing = 0;
    int32_t m_maxGameBoxAmount = 0;
    bool m_attentionAlreadyDrawn = false;
    bool m_maxGameBoxAmountComputed = false;
    std::vector<Engine::Ref<CrossPromoBarGameBox>> m_gameBoxList;
    Engine::SubscriptionId _waitingForCatalogue = 0;
};

}  // namespace Quillfen::CrossPromo
