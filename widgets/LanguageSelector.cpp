/*
 * Builds a pill holding two step buttons with the language name between them. Clicks go to a
 * SetLanguageCallbacks component on the pill; the name is a Label with a text code, so it follows
 * the change without any link to the buttons.
 */
#include "widgets/LanguageSelector.h"

#include "localization/SetLanguageCallbacks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "widgets/Label.h"
#include "widgets/LabelButton.h"
#include "widgets/RoundedRect.h"

using namespace Engine;

namespace Quillfen::Widgets {

LanguageSelectorParts LanguageSelector(Transform& parent, const LanguageSelectorDef& def) {
    LanguageSelectorParts parts;
    GameObject& selector = UI::Image(parent, {.rect = def.rect, .sprite = RoundedRect({.fill = {1, 1, 1, 0.85f}, .radius = 0.45f})}).gameObject();
    parts.root = &selector;
    auto& callbacks = selector.AddComponent<SetLanguageCallbacks>();
    Ref<SetLanguageCallbacks> ref(&callbacks);
    const float side = float(def.buttonSize);
    // Measured to the button's centre: with a side of 64 this is 40, leaving 8 units between
    // button and pill edge.
    const float inset = side / 2 + 8;
    parts.previous = &LabelButton(selector.transform(), {.rect = {.name = "PrevLanguage", .anchor = UI::Anchor::MiddleLeft, .pos = {inset, 0}, .size = {side, side}}, .text = "<", .textSize = 40});
    parts.previous->onClick.Subscribe(callbacks, [ref] { ref->PrevLanguage(); });
    parts.next = &LabelButton(selector.transform(), {.rect = {.name = "NextLanguage", .anchor = UI::Anchor::MiddleRight, .pos = {-inset, 0}, .size = {side, side}}, .text = ">", .textSize = 40});
    parts.next->onClick.Subscribe(callbacks, [ref] { ref->NextLanguage(); });
    // Uses the width in def.rect, which must therefore be the pill's real width: 330 - 2 * (64 +
    // 11) = 180.
    GameObject& nameBox = UI::Rect(selector.transform(), {.name = "LanguageName", .anchor = UI::Anchor::Center, .size = {def.rect.size.x - 2 * (side + 11), side - 4}});
    Label(nameBox.transform(), {.textCode = "language_name", .size = def.nameSize});
    return parts;
}

}  // namespace Quillfen::Widgets
