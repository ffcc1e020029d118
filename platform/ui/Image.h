#pragma once
// A sprite (or a plain colour) filling its rectangle; Sliced images keep the sprite's border
// unstretched; Filled images show `fillAmount` of it, horizontally, vertically or radially.
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: Bottom/Right/Top/Left (where the sweep starts).
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0..3, see FillOrigin; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void DrawGraphic(Painter& painter) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void DrawSliced(Painter& painter, const Sprite& s, Vector2 origin, Vector2 right, Vector2 up, Color c) const;
    float _fillAmount = 1.f;
};

}  // namespace Engine
