#pragma once
// Tweens of interface and sprite properties: alpha of graphics (images, texts), canvas groups
// and sprite renderers; anchored position and size of rectangles; slider values.
// Kill(&component) or Kill(&gameObject) stops them, as for transform tweens.
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class SpriteRenderer;

namespace Tweens {

Tween Fade(Graphic& graphic, float toAlpha, float duration);
Tween Fade(CanvasGroup& group, float toAlpha, float duration);
Tween Fade(SpriteRenderer& renderer, float toAlpha, float duration);
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 to, float duration);
// Sets the value through the slider (its value-changed event is raised as it moves).
Tween SliderValue(Slider& slider, float to, float duration);

}  // namespace Tweens

}  // namespace Engine
