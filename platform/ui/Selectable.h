#pragma once
// Base of interactive controls: the interactable switch (combined with canvas groups) and the
// colour tint of the target graphic for normal, pressed and disabled looks.
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Own switch and the canvas groups above.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // The tint the target graphic is drawn with now.
    Color CurrentTint() const;

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine
