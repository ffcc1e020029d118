/*
 * Keeps a control's pressed flag and interactable switch and pushes the resulting colour to the
 * target graphic. The handlers change a flag first and store CurrentTint in stateTint afterwards,
 * so the graphic holds a copy that must be written again after each change.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (auto* g = targetGraphic.Get()) g->stateTint = CurrentTint();
}

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    // Switching off in mid-press drops the press, so the control does not look pressed when it is
    // switched on again.
    if (!v) _pressed = false;
    if (auto* g = targetGraphic.Get()) g->stateTint = CurrentTint();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(transform()); }

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return _pressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    if (auto* g = targetGraphic.Get()) g->stateTint = CurrentTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    if (auto* g = targetGraphic.Get()) g->stateTint = CurrentTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {}
void Selectable::OnPointerExit(const PointerEventData&) {}

void Selectable::OnDisable() {
    _pressed = false;
    if (auto* g = targetGraphic.Get()) g->stateTint = CurrentTint();
}

}  // namespace Engine
