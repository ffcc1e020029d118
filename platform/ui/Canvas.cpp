/*
 * Lays out canvases, puts them in drawing order and lists their graphics for drawing and ray
 * casts. A layout pass fits a root canvas to the screen and then runs the fitters and layout
 * groups below it; drawing runs that pass from the root first and then draws the graphics in tree
 * order. Parent links, layout steps, graphics and the sorted canvases are cached and compared with
 * the world's structure stamp. Settings that can be written without moving the stamp are
 * remembered beside the cached lists and compared as well.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// The search starts at the parent transform, so a canvas never finds itself. A null result is
// cached too, which spares a root canvas the climb until the structure changes.
const Canvas* ParentCanvasOf(const Canvas& c) {
    const uint64_t stamp = World::Get().StructureStamp();
    if (c._parentStamp != stamp) {
        Transform* p = c.transform().parent();
        c._parentCanvas = p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
        c._parentStamp = stamp;
    }
    return c._parentCanvas;
}

namespace {

const Canvas* ParentCanvas(const Canvas& c) { return ParentCanvasOf(c); }

// The fitters and layout groups of a tree in the order a layout pass runs them: each
// rectangle's fitters, then its groups, then its children's.
void CollectLayoutSteps(RectTransform& rt, std::vector<Canvas::LayoutStep>& out) {
    // An inactive object ends the walk for its whole subtree. Active and enabled states are read
    // only here, while collecting, so the cached steps rely on the structure stamp moving when
    // they change.
    if (!rt.gameObject().activeInHierarchy()) return;
    // A step has exactly one of its two pointers set; UpdateLayout tells a fitter from a group by
    // that.
    for (auto* f : rt.gameObject().EachComponent<ContentSizeFitter>())
        if (f->enabled()) out.push_back({f, nullptr});
    for (auto* g : rt.gameObject().EachComponent<LayoutGroup>())
        if (g->enabled()) out.push_back({nullptr, g});
    for (Transform* c : rt.children())
        if (auto* r = RectTransform::Of(c)) CollectLayoutSteps(*r, out);
}

// Lists a graphic before those of its children, and siblings in child order, so what comes later
// in the list is drawn on top.
void CollectGraphics(const Transform& t, const Canvas& owner, std::vector<Graphic*>& out, std::vector<std::pair<const Canvas*, bool>>& nested) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // The switch of a nested canvas is noted even when the walk goes on through it, because
    // turning it on later has to invalidate the list.
    if (auto* c = go.GetComponent<Canvas>(); c && c != &owner) {
        nested.emplace_back(c, c->overrideSorting);
        // An enabled canvas that decides its own sorting lists its graphics itself; going on here
        // would draw them twice.
        if (c->enabled() && &c->SortingCanvas() == c) return;
    }
    for (auto* g : go.EachComponent<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : t.children()) CollectGraphics(*child, owner, out, nested);
}
}  // namespace

void Canvas::SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

void Canvas::SetReferenceResolution(Vector2 reference, float match) {
    // A minimum of 1 keeps the division and the logarithm in scaleFactor defined.
    _reference = {std::max(1.f, reference.x), std::max(1.f, reference.y)};
    _match = Mathf::Clamp01(match);
    _useReference = true;
}

float Canvas::scaleFactor() const {
    // A nested canvas takes the factor of the root above it; its own settings have no effect while
    // it has a parent canvas.
    if (!isRootCanvas()) {
        const Canvas* p = ParentCanvas(*this);
        return p ? p->scaleFactor() : _scaleFactor;
    }
    if (!_useReference) return _scaleFactor;
    // Blending logarithms treats doubling and halving alike. With a reference of 1280 x 720 on a
    // 2560 x 720 screen, lw is 1 and lh is 0: match 0 gives 2, match 1 gives 1 and match 0.5 gives
    // about 1.41.
    float lw = std::log2(float(Screen::width()) / _reference.x), lh = std::log2(float(Screen::height()) / _reference.y);
    return std::exp2(lw + (lh - lw) * _match);
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

const Canvas& Canvas::SortingCanvas() const {
    // The climb ends at the nearest canvas that overrides sorting, or at the root, which sorts on
    // its own whatever its switch says.
    if (overrideSorting) return *this;
    const Canvas* p = ParentCanvas(*this);
    return p ? p->SortingCanvas() : *this;
}

int Canvas::EffectiveSortingOrder() const { return SortingCanvas().sortingOrder; }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(&transform()); }

void Canvas::Awake() {
    if (!rectTransform()) gameObject().UseTransform<RectTransform>();
    if (gameObject().layer.empty()) gameObject().layer = "UI";
}

void Canvas::OnEnable() { UpdateLayout(); }

int Canvas::SortingLayerIndex() const {
    const Canvas* root = this;
    while (const Canvas* p = ParentCanvas(*root)) root = p;
    // The render mode is read from the root, so a nested canvas can't leave the overlay by its own
    // setting. The layer name comes from the canvas that decides the sorting.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return SortingLayers::OVERLAY_INDEX;
    return SortingLayers::IndexOf(SortingCanvas()._sortingLayerName);
}

// A canvas that follows its parent's sorting isn't drawn by itself; its graphics are in the list
// of the canvas it follows.
bool Canvas::IsVisible() const { return isActiveAndEnabled() && &SortingCanvas() == this; }

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        // A root canvas covers the screen: interface space is screen pixels, scaled.
        // Only what changed is set, so transform versions move only when the screen does.
        float s = scaleFactor();
        rt->drivenByCanvas = true;
        Vector2 half{0.5f, 0.5f};
        if (rt->anchorMin() != half || rt->anchorMax() != half) rt->SetAnchors(half, half);
        if (rt->pivot() != half) rt->SetPivot(half);
        if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
        // With the pivot in the middle, the screen's centre is the right position. The depth is
        // carried over from the current one.
        Vector3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, rt->position().z};
        if (rt->position() != centre) rt->SetPosition(centre);
        // Size times scale covers the screen: 2560 x 1440 pixels at a factor of 2 give a rectangle
        // of 1280 x 720 units.
        Vector2 size{Screen::width() / s, Screen::height() / s};
        if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    }
    // Which fitters and groups run, and in which order, changes only with the structure.
    const uint64_t stamp = World::Get().StructureStamp();
    if (_layoutStamp != stamp) {
        _layoutSteps.clear();
        CollectLayoutSteps(*rt, _layoutSteps);
        _layoutStamp = stamp;
    }
    for (const LayoutStep& step : _layoutSteps) {
        if (step.fitter) step.fitter->SetLayout();
        else step.group->SetLayout();
    }
}

void Canvas::ForceUpdateCanvases() {
    World::Get().ForEachObjectOfType<Canvas>([](Canvas& c) {
        // Nested canvases are left out because the root's steps already include the fitters and
        // groups below them.
        if (c.enabled() && c.isRootCanvas()) c.UpdateLayout();
    });
}

std::vector<Graphic*> Canvas::GraphicsInOrder() const {
    std::vector<Graphic*> out;
    GraphicsInOrder(out);
    return out;
}

// Ray casts ask for this list every frame (hover), and drawing once more.
void Canvas::GraphicsInOrder(std::vector<Graphic*>& out) const {
    const uint64_t stamp = World::Get().StructureStamp();
    bool valid = _graphicsStamp == stamp;
    // overrideSorting is a plain field, so writing it doesn't move the stamp and it has to be
    // compared here. The stamp is tested first, so the stored canvas pointers are followed only
    // while the structure is unchanged.
    for (size_t i = 0; valid && i < _nestedSeen.size(); ++i) valid = _nestedSeen[i].first->overrideSorting == _nestedSeen[i].second;
    if (!valid) {
        _graphics.clear();
        _nestedSeen.clear();
        CollectGraphics(transform(), *this, _graphics, _nestedSeen);
        _graphicsStamp = stamp;
    }
    out.assign(_graphics.begin(), _graphics.end());
}

std::vector<Canvas*> Canvas::SortingCanvasesInOrder() {
    std::vector<Canvas*> out;
    SortingCanvasesInOrder(out);
    return out;
}

namespace {
// The sorted canvases of the last call and what they were sorted by: the world's structure,
// the canvases that exist and, for each, the settings a caller may write at any time.
struct SortedCanvases {
    struct Seen {
        const Canvas* canvas;
        int sortingOrder;
        bool overrideSorting;
        RenderMode renderMode;
        std::string layer;
    };
    uint64_t structure = 0, canvases = 0;
    unsigned layers = 0;
    std::vector<Seen> seen;
    std::vector<Canvas*> sorted;

    bool StillValid() const {
        World& w = World::Get();
        if (structure != w.StructureStamp() || canvases != w.ObjectsOfTypeVersion<Canvas>() || layers != SortingLayers::version()) return false;
        size_t i = 0;
        bool same = true;
        w.ForEachObjectOfType<Canvas>([&](Canvas& c) {
            // The walk has no early exit, so after the first difference the remaining calls return
            // at once.
            if (!same) return;
            if (i >= seen.size()) { same = false; return; }
            const Seen& s = seen[i++];
            same = s.canvas == &c && s.sortingOrder == c.sortingOrder && s.overrideSorting == c.overrideSorting && s.renderMode == c.renderMode &&
                   s.layer == c.sortingLayerName();
        });
        // The count catches the case where fewer canvases are visited than were recorded.
        return same && i == seen.size();
    }
};
}  // namespace

// Sorted again only when a canvas comes, goes, moves in the hierarchy or changes its sorting:
// ray casts ask for this list every frame.
void Canvas::SortingCanvasesInOrder(std::vector<Canvas*>& out) {
    static SortedCanvases cache;
    if (!cache.StillValid()) {
        World& w = World::Get();
        cache.seen.clear();
        cache.sorted.clear();
        w.ForEachObjectOfType<Canvas>([&](Canvas& c) {
            // Hidden canvases are recorded too, since a change to their settings can bring them
            // into the sorted list.
            cache.seen.push_back({&c, c.sortingOrder, c.overrideSorting, c.renderMode, c.sortingLayerName()});
            if (c.IsVisible()) cache.sorted.push_back(&c);
        });
        // Draw sequences are unique, so this order is total and an in-place sort is stable enough.
        std::sort(cache.sorted.begin(), cache.sorted.end(), [](const Canvas* a, const Canvas* b) {
            // Back to front: the layer decides first, then the order within it, then the draw
            // sequence.
            int la = a->SortingLayerIndex(), lb = b->SortingLayerIndex();
            if (la != lb) return la < lb;
            if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
            return a->drawSequence() < b->drawSequence();
        });
        cache.structure = w.StructureStamp();
        cache.canvases = w.ObjectsOfTypeVersion<Canvas>();
        cache.layers = SortingLayers::version();
    }
    out.assign(cache.sorted.begin(), cache.sorted.end());
}

void Canvas::Draw(Painter& painter, const Camera*) {
    const Canvas* root = this;
    while (const Canvas* p = ParentCanvas(*root)) root = p;
    // Layout starts at the root because the rectangles of a nested canvas depend on those above
    // it.
    const_cast<Canvas*>(root)->UpdateLayout();
    auto graphics = _drawScratch.Borrow();
    // The loop runs over a borrowed copy, not over the cached vector, which another call could
    // rebuild during drawing.
    GraphicsInOrder(*graphics);
    for (Graphic* g : *graphics) g->DrawGraphic(painter);
}

}  // namespace Engine
