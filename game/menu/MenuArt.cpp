/*
 * Supplies sprites either from packaged art or from SVG text put together here. ArtOrNull lets a
 * caller try the packaged picture first and use a drawn one when it gets null.
 */
#include "game/menu/MenuArt.h"

#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "widgets/Palette.h"

using namespace Engine;
using Quillfen::Widgets::Darker;
using Quillfen::Widgets::Hex;

namespace MenuArt {

// The path is resolved before loading, so a missing picture gives null without a load being tried.
std::shared_ptr<Sprite> ArtOrNull(const std::string& path) {
    return Resources::ResolveFor<Sprite>(path) ? Resources::Load<Sprite>(path) : nullptr;
}

// The shapes are painted in order: string, body, knot, highlight. The body's ellipse ends at y =
// 62 + 60 = 122 and the knot spans 121 to 130, so it overlaps both the body and the string's start
// at 128 and leaves no gap.
std::shared_ptr<Sprite> Balloon(Color body) {
    std::string fill = Hex(body), dark = Hex(Darker(body, 0.75f));
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"180\" viewBox=\"0 0 120 180\">"
                      "<path d=\"M60 128 Q58 150 66 178\" stroke=\"#8A8A8A\" stroke-width=\"2\" fill=\"none\"/>"
                      "<ellipse cx=\"60\" cy=\"62\" rx=\"52\" ry=\"60\" fill=\"" + fill + "\" stroke=\"" + dark + "\" stroke-width=\"3\"/>"
                      "<path d=\"M52 121 L68 121 L64 130 L56 130 Z\" fill=\"" + dark + "\"/>"
                      "<ellipse cx=\"40\" cy=\"38\" rx=\"11\" ry=\"18\" fill=\"#FFFFFF\" fill-opacity=\"0.55\"/></svg>";
    // The outline colour is derived from the fill, so the fill in the name is enough to tell
    // balloons apart.
    return Sprite::FromSvg("balloon" + fill, svg);
}

// The sky comes first and the nearer, darker hill last, since later shapes cover earlier ones.
// Both hill paths run down to y = 180, which closes them along the bottom edge.
std::shared_ptr<Sprite> SkyGradient() {
    // Drawn stretched over the view, so it is laid out for a wide screen: sky, clouds, hills.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\" viewBox=\"0 0 320 180\">"
                      "<defs><linearGradient id=\"sky\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
                      "<stop offset=\"0%\" stop-color=\"#7EC8F5\"/><stop offset=\"100%\" stop-color=\"#E3F6FF\"/>"
                      "</linearGradient></defs><rect width=\"320\" height=\"180\" fill=\"url(#sky)\"/>"
                      "<g fill=\"#FFFFFF\" fill-opacity=\"0.85\"><ellipse cx=\"50\" cy=\"30\" rx=\"30\" ry=\"9\"/>"
                      "<ellipse cx=\"66\" cy=\"24\" rx=\"18\" ry=\"9\"/><ellipse cx=\"250\" cy=\"40\" rx=\"34\" ry=\"10\"/>"
                      "<ellipse cx=\"232\" cy=\"34\" rx=\"18\" ry=\"9\"/></g>"
                      "<path d=\"M0 150 Q80 128 160 146 T320 140 L320 180 L0 180 Z\" fill=\"#8BCB6A\"/>"
                      "<path d=\"M0 162 Q100 146 200 162 T320 158 L320 180 L0 180 Z\" fill=\"#6DB54E\"/></svg>";
    return Sprite::FromSvg("menu-sky", svg);
}

}  // namespace MenuArt
