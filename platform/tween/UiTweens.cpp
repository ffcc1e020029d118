/*
 * Connects interface and sprite properties to the generic Custom tween. Each constant pairs a
 * reader and a writer for one property with its number of components, and each public function
 * passes Custom the target, the key that Kill matches, the object whose life bounds the tween, and
 * the end value padded to three floats. The pool then calls the reader when a tween begins without
 * a given start value, and the writer as it moves.
 */
#include "platform/tween/UiTweens.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Engine::Tweens {

namespace {

// The cast is unchecked, so T must be the very type whose address was passed to Custom as the
// target; pairing a property with another type would read the wrong memory.
template <class T>
T& As(void* p) { return *static_cast<T*>(p); }
template <class T>
const T& As(const void* p) { return *static_cast<const T*>(p); }

// The lambdas capture nothing, which lets them convert to the plain function pointers
// TweenProperty holds. Only alpha is touched, so the color's other channels can change during a
// fade.
const TweenProperty GRAPHIC_ALPHA{
    [](const void* t, float out[3]) { out[0] = As<Graphic>(t).color.a; },
    [](void* t, const float in[3]) { As<Graphic>(t).color.a = in[0]; }, 1};
const TweenProperty GROUP_ALPHA{
    [](const void* t, float out[3]) { out[0] = As<CanvasGroup>(t).alpha; },
    [](void* t, const float in[3]) { As<CanvasGroup>(t).alpha = in[0]; }, 1};
const TweenProperty SPRITE_ALPHA{
    [](const void* t, float out[3]) { out[0] = As<SpriteRenderer>(t).color.a; },
    [](void* t, const float in[3]) { As<SpriteRenderer>(t).color.a = in[0]; }, 1};
const TweenProperty ANCHORED_POSITION{
    [](const void* t, float out[3]) {
        Vector2 v = As<RectTransform>(t).anchoredPosition();
        out[0] = v.x;
        out[1] = v.y;
    },
    [](void* t, const float in[3]) { As<RectTransform>(t).SetAnchoredPosition({in[0], in[1]}); }, 2};
const TweenProperty SIZE_DELTA{
    [](const void* t, float out[3]) {
        Vector2 v = As<RectTransform>(t).sizeDelta();
        out[0] = v.x;
        out[1] = v.y;
    },
    [](void* t, const float in[3]) { As<RectTransform>(t).SetSizeDelta({in[0], in[1]}); }, 2};
const TweenProperty SLIDER_VALUE{
    [](const void* t, float out[3]) { out[0] = As<Slider>(t).value(); },
    [](void* t, const float in[3]) { As<Slider>(t).SetValue(in[0]); }, 1};

}  // namespace

Tween Fade(Graphic& g, float to, float d) { return Custom(&g, &g, &g, GRAPHIC_ALPHA, {to, 0, 0}, d); }
Tween Fade(CanvasGroup& g, float to, float d) { return Custom(&g, &g, &g, GROUP_ALPHA, {to, 0, 0}, d); }
Tween Fade(SpriteRenderer& r, float to, float d) { return Custom(&r, &r, &r, SPRITE_ALPHA, {to, 0, 0}, d); }
// A rectangle is its object's transform: the object's life ends the tween, and Kill matches
// the rectangle as for the other transform tweens.
Tween AnchorPos(RectTransform& r, Vector2 to, float d) {
    // The third end component is padding: the property reads and writes two floats.
    return Custom(&r, &r, &r.gameObject(), ANCHORED_POSITION, {to.x, to.y, 0}, d);
}
Tween SizeDelta(RectTransform& r, Vector2 to, float d) {
    return Custom(&r, &r, &r.gameObject(), SIZE_DELTA, {to.x, to.y, 0}, d);
}
Tween SliderValue(Slider& s, float to, float d) { return Custom(&s, &s, &s, SLIDER_VALUE, {to, 0, 0}, d); }

}  // namespace Engine::Tweens
