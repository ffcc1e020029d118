/*
 * Converts a colour to the text that the SVG builders insert.
 */
#include "widgets/Palette.h"

#include <cstdio>

namespace Quillfen::Widgets {

std::string Hex(Engine::Color c) {
    char buffer[8];
    // Rounds to nearest: 0.45 gives 114.75, then 115, written 73.
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
    return buffer;
}

}  // namespace Quillfen::Widgets
