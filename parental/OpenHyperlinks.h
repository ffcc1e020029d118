#pragma once
// Makes the links of a rich text clickable (<link=id>words</link>): a click on a link opens it
// as an outside page, after telling the ads manager the coming pause is the app's own doing;
// the link under the pointer takes the hover colour. A link id may name an address of the
// scene's table (`namedLinks`), so that addresses stay out of the text table; any other id is
// opened as written.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Quillfen {

class OpenHyperlinks : public Engine::Component, public Engine::IPointerClickHandler {
public:
    bool doesColorChangeOnHover = true;
    Engine::Color hoverColor{60 / 255.f, 120 / 255.f, 1.f, 1.f};
    // When set, links wear this colour while the pointer is elsewhere, so they read as links.
    std::optional<Engine::Color> linkColor;
    std::map<std::string, std::string> namedLinks;

    bool isLinkHighlighted() const { return pCurrentLink != -1; }
    int currentLink() const { return pCurrentLink; }
    // The address a link id opens.
    std::string AddressOf(const std::string& linkId) const;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerClick(const Engine::PointerEventData& e) override;

private:
    int LinkUnder(Engine::Vector2 screen) const;
    void Highlight(int link, Engine::Color color);
    void RestoreColors();
    void ColorLinks();

    Engine::Ref<Engine::Text> pRichText;
    Engine::Ref<Engine::Canvas> pCanvas;
    int pCurrentLink = -1;
    std::string _coloredText;  // the text whose links wear linkColor
    // Colours of the highlighted link's characters before it was coloured, in character order.
    std::vector<Engine::Color> pOriginalVertexColors;
};

}  // namespace Quillfen
