/*
 * Copies SVG text through in one pass, writing each complete stop tag a second time right after
 * itself; text without such tags comes back unchanged.
 */
#include "platform/render/SvgGuard.h"

#include <cctype>

namespace Engine::SvgGuard {

std::string DoubleGradientStops(std::string svg) {
    if (svg.find("<stop") == std::string::npos) return svg;
    std::string out;
    out.reserve(svg.size() + svg.size() / 4);
    size_t at = 0;
    for (size_t tag; (tag = svg.find("<stop", at)) != std::string::npos;) {
        size_t after = tag + 5;
        size_t end = svg.find('>', after);
        // The character after the name must end it, so a longer name such as "<stopper" is not
        // doubled.
        bool isStop = after < svg.size() && (std::isspace(static_cast<unsigned char>(svg[after])) || svg[after] == '/' || svg[after] == '>');
        if (!isStop || end == std::string::npos) {
            out.append(svg, at, after - at);
            at = after;
            continue;
        }
        out.append(svg, at, end + 1 - at);
        out.append(svg, tag, end + 1 - tag);
        at = end + 1;
    }
    out.append(svg, at, std::string::npos);
    return out;
}

}  // namespace Engine::SvgGuard
