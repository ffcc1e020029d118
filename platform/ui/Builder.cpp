/*
 * Builds interface objects from definition structs in a fixed sequence: make the object under its
 * parent, place its rectangle, add the component, copy the fields. Rect, Image and Text take their
 * rectangle from Create, and Button is an Image with one more component on the same object. Canvas
 * sets no rectangle, because a root canvas fits its own to the screen during layout.
 */
#include "platform/ui/Builder.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

namespace Engine::UI {

namespace {

GameObject& Create(Transform* parent, const RectDef& def) {
    GameObject& go = CreateUIObject(def.name, parent);
    RectTransform* r = RectOf(go);
    r->SetAnchors(def.anchor.min, def.anchor.max);
    r->SetPivot(def.pivot);
    r->SetSizeDelta(def.size);
    r->SetAnchoredPosition(def.pos);
    return go;
}

}  // namespace

Engine::Canvas& Canvas(const CanvasDef& def) {
    GameObject& go = CreateUIObject(def.name, def.parent);
    auto& canvas = go.AddComponent<Engine::Canvas>();
    canvas.renderMode = def.renderMode;
    canvas.sortingOrder = def.sortingOrder;
    const Vector2 reference = def.scaler.referenceResolution;
    // Both sides must be positive. SetReferenceResolution raises a side to at least 1, so passing
    // the default {0, 0} on would give a 1280 pixel wide screen a scale factor of 1280.
    if (reference.x > 0 && reference.y > 0) canvas.SetReferenceResolution(reference, def.scaler.match);
    return canvas;
}

GameObject& Rect(Transform& parent, const RectDef& def) { return Create(&parent, def); }

Engine::Image& Image(Transform& parent, const ImageDef& def) {
    GameObject& go = Create(&parent, def.rect);
    auto& image = go.AddComponent<Engine::Image>();
    image.sprite = def.sprite;
    image.color = def.color;
    image.type = def.type;
    image.preserveAspect = def.preserveAspect;
    image.raycastTarget = def.raycastTarget;
    return image;
}

Engine::Button& Button(Transform& parent, const ButtonDef& def) {
    // The type and raycastTarget stay at the ImageDef defaults, so the image takes part in ray
    // casts and a hit on it can reach the button.
    auto& image = Image(parent, {.rect = def.rect, .sprite = def.sprite, .color = def.color, .preserveAspect = def.preserveAspect});
    auto& button = image.gameObject().AddComponent<Engine::Button>();
    button.targetGraphic = &image;
    return button;
}

Engine::Text& Text(Transform& parent, const TextDef& def) {
    GameObject& go = Create(&parent, def.rect);
    auto& text = go.AddComponent<Engine::Text>();
    text.SetText(def.text);
    text.SetBold(def.bold);
    text.SetFontSize(def.fontSize);
    text.SetRichText(def.richText);
    text.color = def.color;
    text.alignment = def.alignment;
    text.horizontalOverflow = def.horizontalOverflow;
    text.resizeTextForBestFit = def.bestFit;
    text.resizeTextMinSize = def.minSize;
    text.resizeTextMaxSize = def.maxSize;
    text.raycastTarget = def.raycastTarget;
    return text;
}

}  // namespace Engine::UI
