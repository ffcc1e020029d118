/*
 * Finds the link under the pointer, recolours it while hovered and opens its address on a click.
 * LateUpdate first gives a new text its link colour, then moves the highlight, so the colours
 * saved by Highlight already include the link colour. pCurrentLink and pOriginalVertexColors
 * belong together: they describe the one highlighted link and are reset together.
 */
#include "parental/OpenHyperlinks.h"

#include "parental/OutsidePage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Quillfen {

void OpenHyperlinks::Awake() {
    pRichText = GetComponent<Engine::Text>();
    pCanvas = GetComponentInParent<Engine::Canvas>();
    // Interface canvases here are drawn in screen space: no camera is needed to find a link.
}

std::string OpenHyperlinks::AddressOf(const std::string& linkId) const {
    auto it = namedLinks.find(linkId);
    return it != namedLinks.end() ? it->second : linkId;
}

// Gives the link's index, or -1 for none. The rectangle test comes first, so a pointer outside the
// text skips the search through its links.
int OpenHyperlinks::LinkUnder(Engine::Vector2 screen) const {
    if (!pRichText) return -1;
    auto* rect = dynamic_cast<Engine::RectTransform*>(&pRichText->transform());
    if (!rect || !rect->ContainsScreenPoint(screen)) return -1;
    return pRichText->FindIntersectingLink(screen);
}

void OpenHyperlinks::LateUpdate() {
    ColorLinks();
    const int link = LinkUnder(Engine::Input::mousePosition());
    // Going straight from link 0 to link 1 restores 0 here and highlights 1 below, within the same
    // frame.
    if (pCurrentLink != -1 && pCurrentLink != link) {
        // RestoreColors finds the characters through pCurrentLink, so it must run before the index
        // is cleared.
        RestoreColors();
        pCurrentLink = -1;
    }
    if (link != -1 && link != pCurrentLink) {
        pCurrentLink = link;
        if (doesColorChangeOnHover) Highlight(link, hoverColor);
    }
}

void OpenHyperlinks::Highlight(int link, Engine::Color color) {
    const auto& links = pRichText->GetLinks();
    if (link < 0 || link >= static_cast<int>(links.size())) return;
    const Engine::TextLinkInfo& info = links[static_cast<size_t>(link)];
    pOriginalVertexColors.clear();
    // Every character of the link takes the colour; a space coloured draws nothing anyway.
    for (int i = 0; i < info.characterCount; ++i) {
        // A link that starts at character 12 and has 5 characters covers indices 12 to 16.
        const int index = info.firstCharacterIndex + i;
        pOriginalVertexColors.push_back(pRichText->GetCharacterColor(index));
        pRichText->SetCharacterColor(index, color);
    }
}

void OpenHyperlinks::RestoreColors() {
    if (pRichText && pCurrentLink >= 0 && pCurrentLink < static_cast<int>(pRichText->GetLinks().size())) {
        const Engine::TextLinkInfo& info = pRichText->GetLinks()[static_cast<size_t>(pCurrentLink)];
        // Loops over the saved colours rather than the link's length, so nothing is written when
        // hover colouring was off and none were saved.
        for (size_t i = 0; i < pOriginalVertexColors.size(); ++i)
            pRichText->SetCharacterColor(info.firstCharacterIndex + static_cast<int>(i), pOriginalVertexColors[i]);
    }
    pOriginalVertexColors.clear();
}

// A new text (a language change) comes with its own colours: its links take the link colour.
void OpenHyperlinks::ColorLinks() {
    if (!linkColor || !pRichText || pRichText->text() == _coloredText) return;
    _coloredText = pRichText->text();
    // The saved colours belong to the previous text. Forgetting them without restoring keeps them
    // off the new characters, and a link still under the pointer is highlighted afresh in this
    // LateUpdate.
    pCurrentLink = -1;
    pOriginalVertexColors.clear();
    for (const Engine::TextLinkInfo& info : pRichText->GetLinks())
        for (int i = 0; i < info.characterCount; ++i) pRichText->SetCharacterColor(info.firstCharacterIndex + i, *linkColor);
}

void OpenHyperlinks::OnPointerClick(const Engine::PointerEventData& e) {
    const int link = LinkUnder(e.position);
    if (link < 0) return;
    OpenOutsidePage(AddressOf(pRichText->GetLinks()[static_cast<size_t>(link)].id));
}

}  // namespace Quillfen
