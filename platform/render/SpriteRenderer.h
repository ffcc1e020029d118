#pragma once
// Draws a sprite at its object's transform, in a sorting layer and order.
// Size: `drawMode` Simple draws the sprite's world size times the scale; Sliced/Tiled draw
// `size` (world units) times the scale.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayers.h"

namespace Engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Component, public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    const std::string& sortingLayerName() const { return _layer.name(); }
    void SetSortingLayerName(std::string name) { _layer.SetName(std::move(name)); }
    int sortingOrder = 0;

    // The drawn size in world units before scale (Sliced/Tiled); setting it switches Simple to Sliced.
    Vector2 size() const;
    void SetSize(Vector2 worldSize);
    // World-space corners (bottom-left, top-left, top-right, bottom-right) of what is drawn.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned world bounds of what is drawn.
    Rect bounds() const;

    bool IsVisible() const override;
    int SortingLayerIndex() const override { return _layer.Index(); }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(Painter& painter, const Camera* camera) override;

private:
    SortingLayerRef _layer;
    Vector2 _size{1, 1};
    bool _sizeSet = false;
};

}  // namespace Engine
