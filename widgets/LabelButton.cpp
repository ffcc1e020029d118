/*
 * Builds a button on a rounded rectangle, edged in a darker shade of its fill, and lays a Label
 * over it.
 */
#include "widgets/LabelButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "widgets/Label.h"
#include "widgets/RoundedRect.h"

namespace Quillfen::Widgets {

Engine::Button& LabelButton(Engine::Transform& parent, const LabelButtonDef& def) {
    Engine::Button& button = Engine::UI::Button(parent, {.rect = def.rect, .sprite = RoundedRect({.fill = def.color, .radius = 0.3f, .border = Darker(def.color, 0.8f)})});
    // The label stretches with the button, so the negative size is an inset: a 300 by 100 button
    // leaves 268 by 84 for text.
    Label(button.transform(), {.rect = {.name = "Label", .size = {-32, -16}},
                               .text = def.text,
                               .textCode = def.textCode,
                               .size = def.textSize,
                               .color = Engine::Color::White()});
    return button;
}

}  // namespace Quillfen::Widgets
