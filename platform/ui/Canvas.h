#pragma once
// A canvas draws the interface elements below it. Screen-overlay canvases draw above the whole
// world, ordered by `sortingOrder`; camera-space canvases take part in the world's sorting by
// sorting layer and order. Both lay out in screen pixels divided by the scale factor.
// A nested canvas with `overrideSorting` sorts on its own; otherwise it draws with its parent.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"
#include "platform/core/ScratchPool.h"
#include "platform/render/Drawable.h"

namespace Engine {

class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component, public Drawable {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);

    // Whether pointer ray casts look at this canvas (its graphic raycaster).
    bool raycasterEnabled = true;

    // Pixels per canvas unit. With a reference resolution the factor follows the screen:
    // match 0 = width, 1 = height, between = logarithmic blend.
    float scaleFactor() const;
    void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1; _useReference = false; }
    void SetReferenceResolution(Vector2 reference, float matchWidthOrHeight);

    bool isRootCanvas() const;
    // The canvas that decides this one's sorting (itself when root or overriding).
    const Canvas& SortingCanvas() const;
    int EffectiveSortingOrder() const;
    RectTransform* rectTransform() const;

    // Sizes, anchors, layout groups and fitters of every canvas, as before drawing.
    static void ForceUpdateCanvases();
    // Visible graphics of this canvas (not of nested overriding canvases) in drawing order.
    std::vector<Graphic*> GraphicsInOrder() const;
    // The same into `out` (emptied first), which keeps its capacity from call to call.
    void GraphicsInOrder(std::vector<Graphic*>& out) const;
    // Active canvases that sort on their own, in drawing order (back to front).
    static std::vector<Canvas*> SortingCanvasesInOrder();
    static void SortingCanvasesInOrder(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    bool IsVisible() const override;
    int SortingLayerIndex() const override;
    int SortingOrder() const override { return EffectiveSortingOrder(); }
    void Draw(Painter& painter, const Camera* camera) override;

    void UpdateLayout();

    struct LayoutStep {
        ContentSizeFitter* fitter;
        LayoutGroup* group;
    };

private:
    friend const Canvas* ParentCanvasOf(const Canvas& c);
    std::string _sortingLayerName = "UI";
    // The canvas above this one, kept while the world's structure stays as it was.
    mutable const Canvas* _parentCanvas = nullptr;
    mutable uint64_t _parentStamp = 0;
    float _scaleFactor = 1;
    bool _useReference = false;
    Vector2 _reference{1, 1};  // set with the reference resolution; unused until then
    float _match = 0;
    ScratchPool<Graphic*> _drawScratch;
    // The graphics in drawing order, kept while the world's structure stays as it was and the
    // nested canvases met on the way keep their sorting switch.
    mutable std::vector<Graphic*> _graphics;
    mutable std::vector<std::pair<const Canvas*, bool>> _nestedSeen;
    mutable uint64_t _graphicsStamp = 0;
    // The layout pass of this canvas's tree, kept while the world's structure holds.
    std::vector<LayoutStep> _layoutSteps;
    uint64_t _layoutStamp = 0;
};

}  // namespace Engine
