#pragma once
// Base of drawn interface elements (images, texts): colour, raycast target, the canvas it
// belongs to. Drawn by its canvas in hierarchy order (children over parents).
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"

namespace Engine {

class Canvas;
class Painter;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour; set by the control that targets this graphic (pressed look).
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour as drawn: own colour times the state tint, alpha times the canvas groups' alpha.
    Color DrawColor() const;
    // Draws in screen pixels.
    virtual void DrawGraphic(Painter& painter) = 0;
    // Whether a screen point hits it (default: inside its rectangle).
    virtual bool RaycastHit(Vector2 screen) const;
    // Natural size for layouts (0 when it has none).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    void Awake() override;
};

}  // namespace Engine
