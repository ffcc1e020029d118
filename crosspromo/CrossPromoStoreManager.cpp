/*
 * Lays out the store screen and fills it with one optional featured slot and rows of three game
 * boxes. StartStore computes the sizes first, makes sure a loader exists, and runs BuildGrid now
 * or when the catalogue arrives. BuildGrid uses the sizes that LayoutGrid stored, so a layout must
 * come before it; later layouts resize what is already there. The loader supplies the records, the
 * featured index and the way the visitor came in, which also decides what the two buttons do.
 */
#include "crosspromo/CrossPromoStoreManager.h"

#include <algorithm>
#include <cmath>

#include "analytics/EventManager.h"
#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/CrossPromoStoreGameBox.h"
#include "crosspromo/OutsideLink.h"
#include "crosspromo/Templates.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

namespace {
constexpr float WIDEST_LIST = 1000;
constexpr float BOTTOM_PADDING = 400;
constexpr float LAYOUT_SECONDS_WHILE_TURNING = 5;
}  // namespace

// The game's own localization wins when its language has a match here; otherwise the loader's
// language is used, and the system's when there is no loader.
LanguageCode ScreenLanguage() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    LanguageCode code = loader ? loader->Language() : Utilities::GetSystemLanguage();
    if (auto* localization = Localization::Instance.Get())
        if (auto mapped = Utilities::FromSystemLanguage(localization->language())) code = *mapped;
    return code;
}

// Three cells, two gaps between them and a gap at either side fill the width. For 1000 the gap is
// 50, a cell is (1000 - 200) / 3, about 266.7 wide and 346.7 high, and the featured slot is 900
// wide, level with the outer edges of the cells.
CrossPromoStoreManager::GridSizes CrossPromoStoreManager::ComputeGridSizes(float width) {
    GridSizes g;
    g.spacing = 0.05f * width;
    float cellWidth = (width - 4 * g.spacing) / 3;
    g.cell = {cellWidth, 1.3f * cellWidth};
    float featuredWidth = 2 * g.spacing + 3 * cellWidth;
    g.featured = {featuredWidth, featuredWidth * Utilities::_featuredImageAspectRatio * 1.2f};
    // Padding takes whole numbers and the cast cuts the fraction: a gap of 49.5 gives 49.
    int whole = static_cast<int>(g.spacing);
    g.padding = {whole, whole, whole, static_cast<int>(BOTTOM_PADDING)};
    return g;
}

// The result is a share of the width for each side. With a margin of 0.05, a width of 1200 would
// leave 1080, more than the widest list, so each side gets 200 * 0.5 / 1200, about 0.083, and the
// list is 1000 wide. After an orientation change a width of 800 gives 0, because the negative
// result is clamped.
float CrossPromoStoreManager::SideMargin(float width, float gridMargin, bool orientationChanged) {
    if (width <= 0) return gridMargin;
    if (width * (1 - 2 * gridMargin) > WIDEST_LIST || orientationChanged) return std::max((width - WIDEST_LIST) * 0.5f / width, 0.f);
    return gridMargin;
}

void CrossPromoStoreManager::Awake() {
    if (m_gridGO) m_gridVL = m_gridGO->GetComponent<VerticalLayoutGroup>();
    if (m_homeButton) m_homeButton->onClick.Subscribe(*this, [this] { ClickBackButton(); });
    if (m_moreGamesButton) m_moreGamesButton->onClick.Subscribe(*this, [this] { ClickMoreGames(); });
}

void CrossPromoStoreManager::Start() { StartSequence(StartStore()); }

Sequence CrossPromoStoreManager::StartStore() {
    m_language = ScreenLanguage();
    // The canvas comes before the grid, whose width is read once the scroll area has been placed.
    LayoutCanvas();
    LayoutGrid();
    // After a requested turn the sizes may still change, so the layout is repeated each frame for
    // a few seconds.
    if (auto* loader = CrossPromoInfoLoader::Instance.Get(); loader && loader->OrientationChanged())
        StartSequence(KeepLayingOut(LAYOUT_SECONDS_WHILE_TURNING));
    if (m_moreGamesText) {
        const auto& table = Utilities::MoreGamesLocalization();
        auto it = table.find(m_language);
        m_moreGamesText->SetText(it != table.end() ? it->second : table.at(LanguageCode::EN));
    }
    if (!CrossPromoInfoLoader::Instance) {
        EnsureInfoLoader();
        co_await WaitForEndOfFrame{};
    }
    // Fetched only after the wait, since a loader created above may not be available sooner.
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    if (loader && loader->IsRawDataRetrieved()) {
        StartSequence(BuildGrid());
        co_return;
    }
    // One-time subscription: the handler removes itself, then starts the build.
    _waitingForCatalogue = CrossPromoInfoLoader::OnRawDataRetrieved().Subscribe(*this, [this] {
        CrossPromoInfoLoader::OnRawDataRetrieved().Unsubscribe(_waitingForCatalogue);
        _waitingForCatalogue = 0;
        StartSequence(BuildGrid());
    });
}

Sequence CrossPromoStoreManager::KeepLayingOut(float seconds) {
    const float start = Time::time();
    while (Time::time() - start < seconds) {
        co_await NextFrame{};
        LayoutCanvas();
        LayoutGrid();
    }
}

namespace {
RectTransform* RectOf(const Ref<GameObject>& object) { return object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr; }
}  // namespace

void CrossPromoStoreManager::LayoutCanvas() {
    Canvas::ForceUpdateCanvases();
    RectTransform* safe = RectOf(m_SafeAreaRT);
    if (!safe) return;
    RectTransform *header = RectOf(m_headerRT), *body = RectOf(m_bodyRT), *logo = RectOf(m_brisoraLogoRT);
    RectTransform *home = RectOf(m_homeButtonRT), *scroll = RectOf(m_scrollAreaRT);
    const float w = safe->size().x;
    if (header) header->SetAnchors({0, 1 - m_headerSize}, {1, 1});
    if (body) body->SetAnchors({0, 0}, {1, 1 - m_headerSize});
    // The new anchors must take effect before the sizes below are read, the body's height above
    // all.
    Canvas::ForceUpdateCanvases();
    if (logo && home) {
        // The home button's width and offset are taken off both sides, so the centred logo clears
        // it: a width of 1000 with a 100 wide button at 20 leaves 760.
        float logoWidth = w - 2 * (home->size().x + home->anchoredPosition().x);
        logo->SetAnchors({0.5f, 0}, {0.5f, 1});
        logo->SetSizeDelta({std::max(0.f, logoWidth), 0});
    }
    if (scroll && body) {
        auto* loader = CrossPromoInfoLoader::Instance.Get();
        float m = SideMargin(w, m_gridMargin, loader && loader->OrientationChanged());
        float bodyHeight = body->size().y;
        // Turns the margin, a share of the width, into a share of the body's height, so that it
        // covers the same distance: 0.05 of 1000 is 50, which is 0.025 of a height of 2000.
        // Without a height it is 0.
        float v = bodyHeight > 0 ? w * m_gridMargin / bodyHeight : 0;
        scroll->SetAnchors({m, v}, {1 - m, 1 - v});
        scroll->SetSizeDelta({0, 0});
        scroll->SetAnchoredPosition({0, 0});
    }
    Canvas::ForceUpdateCanvases();
}

// Stores the sizes for BuildGrid and applies them to whatever exists already, so it can run
// before, during and after the build.
void CrossPromoStoreManager::LayoutGrid() {
    RectTransform* grid = RectOf(m_gridGO);
    if (!grid) return;
    m_totalWidth = grid->size().x;
    GridSizes g = ComputeGridSizes(m_totalWidth);
    m_gameBoxSpacing = g.spacing;
    m_cellSize = g.cell;
    m_featuredSize = g.featured;
    if (m_gridVL) {
        m_gridVL->padding = g.padding;
        m_gridVL->spacing = g.spacing;
    }
    // Entries already there follow a new width.
    for (auto& entry : m_gameBoxList) {
        if (!entry) continue;
        auto* rt = dynamic_cast<RectTransform*>(&entry->transform());
        // Only the featured slot is sized directly; the boxes get their size from the cell size of
        // their row.
        if (rt && entry == _featuredSlot) rt->SetSizeDelta(m_featuredSize);
    }
    for (Transform* child : grid->children()) {
        // Rows are recognised by the name BuildGrid gives them, so the two must stay the same.
        if (child->gameObject().name() != "Row") continue;
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SetSizeDelta({m_totalWidth, m_cellSize.y});
        if (auto* grid = child->gameObject().GetComponent<GridLayoutGroup>()) {
            grid->cellSize = m_cellSize;
            grid->spacing = {m_gameBoxSpacing, m_gameBoxSpacing};
        }
    }
}

// Needs _featuredSlot, which BuildGrid creates before its loop. The picture address is kept in the
// record and looked up again only if it was never fetched or the language has just changed.
void CrossPromoStoreManager::FillFeatured(int32_t index) {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    CrossPromoGameInfo* info = loader ? loader->GameInfo(index) : nullptr;
    if (!info || !_featuredSlot) return;
    if (loader->LanguageJustChanged() || !info->m_isFeaturedReady) {
        loader->ClearLanguageJustChanged();
        info->m_featuredSpriteURL = loader->GetFeaturedURL(index, m_language);
        info->m_isFeaturedReady = true;
    }
    if (auto* slot = _featuredSlot->GetComponent<CrossPromoStoreFeatured>()) slot->Initialize(index, m_language);
}

// Waits for the catalogue by itself, whoever starts it. From the _built check on it no longer
// pauses, so the grid is made in one go and a second start ends there.
Sequence CrossPromoStoreManager::BuildGrid() {
    while (!CrossPromoInfoLoader::Instance || !CrossPromoInfoLoader::Instance->IsRawDataRetrieved()) co_await NextFrame{};
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    if (!m_gridGO || _built) co_return;
    _built = true;
    const bool hasFeatured = loader->FeaturedGamesIndexes() && !loader->FeaturedGamesIndexes()->empty();
    if (hasFeatured) {
        // Created before any row so that it comes first in the vertical list.
        GameObject& slot = Instantiate(StoreFeaturedTemplate(), &m_gridGO->transform());
        if (auto* rt = dynamic_cast<RectTransform*>(&slot.transform())) rt->SetSizeDelta(m_featuredSize);
        _featuredSlot = &slot;
        m_gameBoxList.emplace_back(&slot);
        // A game tapped in the bar has already set the index and keeps it; a negative index means
        // nothing was chosen, and the first featured game is taken.
        if (loader->FeaturedIndex() < 0) loader->SetFeaturedIndex(loader->FeaturedGamesIndexes()->front());
    }
    // Every record there is: games dropped from the catalogue never come.
    GameObject* row = nullptr;
    int boxes = 0;
    const Prefab& boxTemplate = StoreGameBoxTemplate();
    for (int32_t index = 0; index < loader->GameCount(); ++index) {
        // The featured game is left out of the grid. With no featured games in the catalogue there
        // is no slot, and a tapped game stays an ordinary box.
        if (hasFeatured && index == loader->FeaturedIndex()) {
            FillFeatured(index);
            continue;
        }
        // Counts placed boxes, not game indexes, so the skipped game leaves no hole: with seven
        // games and index 2 featured, rows start at indexes 0 and 4 and hold three boxes each.
        if (boxes % 3 == 0) {
            row = &World::Get().CreateObject("Row", &m_gridGO->transform());
            auto& rt = row->UseTransform<RectTransform>();
            rt.SetSizeDelta({m_totalWidth, m_cellSize.y});
            rt.SetLocalScale({1, 1, 1});
            auto& grid = row->AddComponent<GridLayoutGroup>();
            grid.startCorner = GridLayoutGroup::Corner::UpperLeft;
            grid.startAxis = GridLayoutGroup::Axis::Horizontal;
            grid.childAlignment = TextAnchor::UpperCenter;
            grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            grid.constraintCount = 3;
            grid.cellSize = m_cellSize;
            grid.spacing = {m_gameBoxSpacing, m_gameBoxSpacing};
        }
        ++boxes;
        GameObject& box = Instantiate(boxTemplate, &row->transform());
        if (auto* entry = box.GetComponent<CrossPromoStoreGameBox>()) entry->Initialize(index, m_language);
        m_gameBoxList.emplace_back(&box);
    }
}

void CrossPromoStoreManager::ClickBackButton() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    // Undoes the portrait request made by GoToStoreScene before leaving the store.
    if (loader && loader->OrientationChanged()) Screen::RequestOrientation(loader->BaseOrientation());
    std::string back = PlayerPrefs::GetString(Utilities::_PP_backSceneKey, "");
    // The stored name is used only if that scene exists and is not the store itself. An empty name
    // goes to the fallback scene without a warning.
    if (back.empty() || back == Utilities::_DefaultCrossPromoStoreSceneName || !SceneManager::HasScene(back)) {
        if (!back.empty()) Log::Warning("[QFN-CrossPromo] no scene '" + back + "' to go back to; going to " + Utilities::FALLBACK_BACK_SCENE);
        back = Utilities::FALLBACK_BACK_SCENE;
    }
    SceneManager::LoadScene(back);
}

void CrossPromoStoreManager::ClickMoreGames() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    // Also checks that a game name is present, as the event below reads it whenever this is true.
    const bool fromBar = loader && loader->StoreThrough() == Utilities::StoreThrough::BannerGame && loader->ClickedBannerGame();
    if (auto* events = EventManager::Instance.Get()) events->Send("MoreGamesClick", "From", fromBar ? *loader->ClickedBannerGame() : "StoreButton");
    OpenOutsideLink(loader ? loader->GetStoreURL() : Utilities::GetStoreURL(Utilities::QuillfenAccounts::BRISORA));
}

}  // namespace Quillfen::CrossPromo
