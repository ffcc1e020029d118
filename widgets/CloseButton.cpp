/*
 * Draws a round button as SVG text made from one colour and hands it to the button builder as a
 * sprite.
 */
#include "widgets/CloseButton.h"

#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

namespace Quillfen::Widgets {

Engine::Button& CloseButton(Engine::Transform& parent, const CloseButtonDef& def) {
    const std::string fill = Hex(def.color), edge = Hex(Darker(def.color, 0.8f));
    // The ring reaches 94 + 6 / 2 = 97 units from the centre, inside the 100 available, so the
    // edge isn't clipped.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
                            "<circle cx=\"100\" cy=\"100\" r=\"94\" fill=\"" + fill + "\" stroke=\"" + edge + "\" stroke-width=\"6\"/>"
                            "<path d=\"M65 65 L135 135 M135 65 L65 135\" stroke=\"#FFFFFF\" stroke-width=\"22\" stroke-linecap=\"round\"/></svg>";
    return Engine::UI::Button(parent, {.rect = def.rect, .sprite = Engine::Sprite::FromSvg("close" + fill, svg), .preserveAspect = true});
}

}  // namespace Quillfen::Widgets
