/*
 * Writes a rounded rectangle as SVG text, with an optional stroke, and turns it into a sprite.
 */
#include "widgets/RoundedRect.h"

#include <string>

#include "platform/render/Sprite.h"
#include "widgets/Palette.h"

namespace Quillfen::Widgets {

std::shared_ptr<Engine::Sprite> RoundedRect(const RoundedRectDef& def) {
    const int r = int(def.radius * 100);
    // The border's alpha only switches the stroke on; its value isn't written.
    const std::string stroke = def.border.a > 0 ? " stroke=\"" + Hex(def.border) + "\" stroke-width=\"5\"" : "";
    // Half the stroke, 2.5 units, falls outside the rectangle, and the 4-unit offset keeps it in
    // the picture. Fill alpha goes in separately because Hex drops it.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
                            "<rect x=\"4\" y=\"4\" width=\"192\" height=\"192\" rx=\"" + std::to_string(r) + "\" fill=\"" + Hex(def.fill) +
                            "\" fill-opacity=\"" + std::to_string(def.fill.a) + "\"" + stroke + "/></svg>";
    return Engine::Sprite::FromSvg("rounded" + Hex(def.fill), svg);
}

}  // namespace Quillfen::Widgets
