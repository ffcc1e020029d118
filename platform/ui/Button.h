#pragma once
// A button: raises `onClick` when pressed and released over it while interactable.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
    // Clicks as a pointer would (when interactable).
    void Click();
};

}  // namespace Engine
