#pragma once
// The store screen "QFN_CrossPromoStore": a header (home button, publisher logo, more-games
// button) and a scrolling list with the featured slot and every other game in rows of three.
// Laid out for portrait; in landscape the list is never wider than 1000 units.
#include <cstdint>
#include <vector>

#include "crosspromo/Utilities.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class CrossPromoStoreManager : public Engine::Component {
public:
    // Scene set-up.
    Engine::Ref<Engine::GameObject> m_gridGO;  // the list of rows (a vertical layout)
    float m_headerSize = 0.1f;
    float m_gridMargin = 0.025f;
    // The objects of the safe area, home button, header, publisher logo, body and scrolling area.
    Engine::Ref<Engine::GameObject> m_SafeAreaRT, m_homeButtonRT, m_headerRT, m_brisoraLogoRT, m_bodyRT, m_scrollAreaRT;
    Engine::Ref<Engine::Text> m_moreGamesText;
    Engine::Ref<Engine::Button> m_homeButton, m_moreGamesButton;

    // The sizes of the list for a grid `width` units wide.
    struct GridSizes {
        float spacing = 0;
        Engine::Vector2 cell{}, featured{};
        Engine::RectOffset padding{};
    };
    static GridSizes ComputeGridSizes(float width);
    // The list's side margin as a share of a safe area `width` units wide.
    static float SideMargin(float width, float gridMargin, bool orientationChanged);

    void ClickBackButton();
    void ClickMoreGames();

    LanguageCode language() const { return m_language; }
    const std::vector<Engine::Ref<Engine::GameObject>>& gameBoxes() const { return m_gameBoxList; }
    Engine::Vector2 cellSize() const { return m_cellSize; }
    Engine::Vector2 featuredSize() const { return m_featuredSize; }
    float gameBoxSpacing() const { return m_gameBoxSpacing; }
    // The grid has been built for this visit.
    bool built() const { return _built; }

    void Awake() override;
    void Start() override;

private:
    Engine::Sequence StartStore();
    Engine::Sequence KeepLayingOut(float seconds);
    Engine::Sequence BuildGrid();
    void LayoutCanvas();
    void LayoutGrid();
    void FillFeatured(int32_t index);

    Engine::Ref<Engine::VerticalLayoutGroup> m_gridVL;
    std::vector<Engine::Ref<Engine::GameObject>> m_gameBoxList;
    float m_totalWidth = 0;
    Engine::Vector2 m_cellSize{}, m_featuredSize{};
    float m_gameBoxSpacing = 0;
    LanguageCode m_language = LanguageCode::EN;
    Engine::Ref<Engine::GameObject> _featuredSlot;
    bool _built = false;
    Engine::SubscriptionId _waitingForCatalogue = 0;
};

// The promotion language of a screen: the loader's, or the app's text language when it is one
// of the eight.
LanguageCode ScreenLanguage();

}  // namespace Quillfen::CrossPromo
