/*
 * Fills a strip with as many game icons as fit and lets one of them draw attention. Enabling the
 * bar measures it, shows the loading object and then builds the icons, either at once or when the
 * catalogue arrives. Build makes the boxes, waits a frame and fades them in. Disabling drops the
 * pending subscription and destroys the boxes, so each enabling builds a new set, while the number
 * that fits is worked out only once.
 */
#include "crosspromo/CrossPromoBar.h"

#include <cmath>

#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

// The comparison is strict: with size 100 and spacing 10, three icons need 320, so a length of 320
// gives 2 and 321 gives 3.
int32_t CrossPromoBar::FittingCount(float size, float spacing, float length) {
    // With a step of zero or less (or sizes that are not numbers) the count would never stop.
    if (!(size > 0) || !(size + spacing > 0) || !std::isfinite(length) || !std::isfinite(spacing)) return 0;
    int32_t n = 0;
    // Bounds the loop when the icons are tiny compared with the length.
    constexpr int32_t MOST = 1000;
    while (n < MOST && (n + 1) * size + n * spacing < length) ++n;
    return n;
}

void CrossPromoBar::OnEnable() { StartSequence(Enable()); }

void CrossPromoBar::Layout() {
    auto* m_RT = dynamic_cast<RectTransform*>(&transform());
    auto* m_gridRT = m_gridGO ? dynamic_cast<RectTransform*>(&m_gridGO->transform()) : nullptr;
    auto* m_loadingRT = m_loadingGO ? dynamic_cast<RectTransform*>(&m_loadingGO->transform()) : nullptr;
    if (!m_gridGLG && m_gridGO) m_gridGLG = m_gridGO->GetComponent<GridLayoutGroup>();
    // Leaves before anything is measured, so on a first enabling the count stays 0 and Build makes
    // no icons.
    if (!m_RT || !m_gridRT || !m_gridGLG) return;
    const bool horizontal = m_orientation == Utilities::Orientation::HORIZONTAL;
    // Stretches the bar across its parent's width and leaves the vertical anchors as the scene set
    // them.
    if (horizontal) m_RT->SetAnchors({0, m_RT->anchorMin().y}, {1, m_RT->anchorMax().y});
    if (m_loadingRT) {
        if (horizontal)
            m_loadingRT->SetAnchors({0, 0.25f}, {1, 0.75f});
        else
            m_loadingRT->SetAnchors({0.25f, 0}, {0.75f, 1});
    }
    m_gridGLG->startAxis = horizontal ? GridLayoutGroup::Axis::Horizontal : GridLayoutGroup::Axis::Vertical;
    m_gridGLG->constraint = horizontal ? GridLayoutGroup::Constraint::FixedRowCount : GridLayoutGroup::Constraint::FixedColumnCount;
    m_gridGLG->constraintCount = 1;
    // Has to come after the anchors and grid settings above and before the sizes are read below,
    // or the old sizes would be measured.
    Canvas::ForceUpdateCanvases();  // sizes as they are drawn
    // The icon size follows the bar's thickness and the spacing follows the grid's length.
    // Horizontally, a height of 200 and a width of 1000 give icons of 150 and gaps of 10 with the
    // default ratios, so 6 fit (950 of 1000).
    if (horizontal) {
        m_totalHeight = m_RT->size().y;
        m_totalWidth = m_gridRT->size().x;
        m_gameBoxSize = m_gameBoxSizeRatio * m_totalHeight;
        m_gameBoxSpacing = m_gameBoxSpaceRatio * m_totalWidth;
    } else {
        m_totalWidth = m_RT->size().x;
        m_totalHeight = m_gridRT->size().y;
        m_gameBoxSize = m_gameBoxSizeRatio * m_totalWidth;
        m_gameBoxSpacing = m_gameBoxSpaceRatio * m_totalHeight;
    }
    m_gridGLG->cellSize = {m_gameBoxSize, m_gameBoxSize};
    m_gridGLG->spacing = {m_gameBoxSpacing, m_gameBoxSpacing};
    // Worked out on the first complete layout only; later ones refresh size and spacing but keep
    // the count, which Build may have lowered.
    if (!m_maxGameBoxAmountComputed) {
        m_maxGameBoxAmount = FittingCount(m_gameBoxSize, m_gameBoxSpacing, horizontal ? m_totalWidth : m_totalHeight);
        m_maxGameBoxAmountComputed = true;
    }
}

Sequence CrossPromoBar::Enable() {
    Layout();
    if (m_loadingGO) m_loadingGO->SetActive(true);
    // A loader created here gets until the end of the frame to set itself up before Instance is
    // read again.
    if (!CrossPromoInfoLoader::Instance) {
        EnsureInfoLoader();
        co_await WaitForEndOfFrame{};
    }
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    if (loader && loader->IsRawDataRetrieved()) {
        co_await Build();
        co_return;
    }
    // The event is reached without an instance, so this also works while there is no loader. The
    // handler unsubscribes before it starts Build, so a second signal cannot add a second set of
    // icons.
    _waitingForCatalogue = CrossPromoInfoLoader::OnRawDataRetrieved().Subscribe(*this, [this] {
        CrossPromoInfoLoader::OnRawDataRetrieved().Unsubscribe(_waitingForCatalogue);
        _waitingForCatalogue = 0;
        StartSequence(Build());
    });
}

Sequence CrossPromoBar::Build() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    const Prefab& box = BarGameBoxTemplate();
    if (!loader || !m_gridGO) co_return;
    // Lowers the count to the games there are: if 8 fit but the catalogue has 5 bar games, 5 boxes
    // are made.
    m_maxGameBoxAmount = std::min(m_maxGameBoxAmount, loader->BarGamesAmount());
    for (int32_t i = 0; i < m_maxGameBoxAmount; ++i) {
        GameObject& icon = Instantiate(box, &m_gridGO->transform());
        if (auto* b = icon.GetComponent<CrossPromoBarGameBox>()) m_gameBoxList.emplace_back(&b->Initialize(i, m_redirectTo));
    }
    // The boxes are invisible during this wait because their Awake sets alpha to 0; the loading
    // object goes just as the fade-in starts.
    co_await WaitForEndOfFrame{};
    if (m_loadingGO) m_loadingGO->SetActive(false);
    // The references are tested again, since a box may have been destroyed during the wait.
    for (auto& b : m_gameBoxList)
        if (b) b->Show();
    DrawAttention();
}

// Only boxes whose icon has not failed take part. The distribution includes both ends, hence
// size() - 1, which would wrap around for an empty list if it were not tested first.
void CrossPromoBar::DrawAttention() {
    std::vector<CrossPromoBarGameBox*> candidates;
    for (auto& b : m_gameBoxList)
        if (b && b->HasIcon()) candidates.push_back(b.Get());
    // The promotion's own random source: the game's draws (balloons, bots) stay as they are
    // whatever the catalogue holds.
    if (!candidates.empty())
        candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(Utilities::rand())]->DrowAttention();
    m_attentionAlreadyDrawn = true;
}

void CrossPromoBar::OnDisable() {
    // Without this, a catalogue arriving later would start building icons for a disabled bar.
    if (_waitingForCatalogue) CrossPromoInfoLoader::OnRawDataRetrieved().Unsubscribe(_waitingForCatalogue);
    _waitingForCatalogue = 0;
    for (auto& b : m_gameBoxList)
        if (b) Destroy(b->gameObject());
    // The next enabling appends to this list, so it must start empty.
    m_gameBoxList.clear();
    m_attentionAlreadyDrawn = false;
}

}  // namespace Quillfen::CrossPromo
