/*
 * Holds a number in a range and mirrors it in the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the slider's rectangle, then goes through SetNormalizedValue and
 * SetValue, which store it, move the visuals and raise the event. Reversed directions flip the
 * fraction both on input and on display, so the two stay in step.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

namespace Engine {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

RectTransform* Slider::fillRect() const { return _fill ? UI::RectOf(*_fill) : nullptr; }
void Slider::SetFillRect(RectTransform* r) {
    _fill = r ? &r->gameObject() : nullptr;
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return _handle ? UI::RectOf(*_handle) : nullptr; }
void Slider::SetHandleRect(RectTransform* r) {
    _handle = r ? &r->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::SetValueWithoutNotify(float v) {
    // A range without width skips the clamp, and normalizedValue then reports 0.
    if (maxValue > minValue) v = Mathf::Clamp(v, minValue, maxValue);
    if (wholeNumbers) v = std::round(v);
    _value = v;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = _value;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding, so dragging on past an end raises no further events.
    if (_value != before) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const { return maxValue > minValue ? Mathf::InverseLerp(minValue, maxValue, _value) : 0.f; }
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v))); }

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Vertical(direction) ? 1 : 0;
    bool rev = Reversed(direction);
    if (RectTransform* f = fillRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At 0.3 the fill spans 0 to 0.3; reversed, its low anchor moves to 0.7 and the high one
        // stays at 1.
        if (axis == 0) (rev ? lo.x : hi.x) = rev ? 1 - n : n;
        else (rev ? lo.y : hi.y) = rev ? 1 - n : n;
        f->SetAnchors(lo, hi);
        // With no extra size or offset the fill covers exactly what its anchors span.
        f->SetSizeDelta({0, 0});
        f->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* h = handleRect()) {
        float p = rev ? 1 - n : n;
        Vector2 a = axis == 0 ? Vector2{p, 0} : Vector2{0, p};
        Vector2 b = axis == 0 ? Vector2{p, 1} : Vector2{1, p};
        h->SetAnchors(a, b);
        h->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    auto* rt = RectTransform::Of(&transform());
    if (!rt) return;
    Rect r = rt->rect();
    Vector2 p = rt->ScreenToLocalPoint(screen);
    int axis = Vertical(direction) ? 1 : 0;
    float t = axis == 0 ? Mathf::InverseLerp(r.x, r.xMax(), p.x) : Mathf::InverseLerp(r.y, r.yMax(), p.y);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace Engine
