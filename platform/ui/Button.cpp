/*
 * Pointer clicks and calls from code pass the same state check.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
