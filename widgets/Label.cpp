/*
 * Builds a text object from a definition and, when a text code is given, attaches the component
 * that supplies its wording.
 */
#include "widgets/Label.h"

#include "localization/SetText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Quillfen::Widgets {

Engine::Text& Label(Engine::Transform& parent, const LabelDef& def) {
    // A label with a code starts empty, so the literal text isn't used even if both are set. The
    // font size may move between minSize and size, which is therefore both the starting size and
    // the ceiling. Raycasts are off so that a label lying on a button doesn't take its clicks.
    Engine::Text& text = Engine::UI::Text(parent, {.rect = def.rect,
                                                   .text = def.textCode.empty() ? def.text : std::string(),
                                                   .fontSize = def.size,
                                                   .bold = def.bold,
                                                   .color = def.color,
                                                   .alignment = Engine::TextAnchor::MiddleCenter,
                                                   .horizontalOverflow = def.wrap ? Engine::HorizontalWrapMode::Wrap : Engine::HorizontalWrapMode::Overflow,
                                                   .bestFit = true,
                                                   .minSize = def.minSize,
                                                   .maxSize = def.size,
                                                   .raycastTarget = false});
    if (!def.textCode.empty()) text.gameObject().AddComponent<Quillfen::SetText>(def.textCode);
    return text;
}

}  // namespace Quillfen::Widgets
