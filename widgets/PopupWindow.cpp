/*
 * Builds a popup as nested objects: a canvas, an area that scales itself to the room it has, a
 * card in that area, and the title, message and button row on the card. BuildPopupWindow leaves
 * the card showing; handing its result to BindCardAnimations hides the card and ties its
 * visibility to two events.
 */
#include "widgets/PopupWindow.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "widgets/Label.h"
#include "widgets/LabelButton.h"
#include "widgets/RoundedRect.h"
#include "widgets/ShrinkToFit.h"

using namespace Engine;

namespace Quillfen::Widgets {

PopupWindow BuildPopupWindow(const PopupWindowDef& def) {
    PopupWindow w;
    w.canvas = &UI::Canvas({.name = def.name, .parent = def.parent, .sortingOrder = def.sortingOrder, .scaler = def.scaler});
    const float width = def.cardSize.x;
    // The card keeps its design size and is shrunk as a whole on a screen too narrow for it.
    GameObject& area = UI::Rect(w.canvas->transform(), {.name = "CardArea"});
    // This scales the area, while the opening tween scales the card inside it, so neither
    // overwrites the other's scale.
    area.AddComponent<ShrinkToFit>(def.cardSize);
    Image& card = UI::Image(area.transform(), {.rect = {.name = "Card", .anchor = UI::Anchor::Center, .size = def.cardSize},
                                                    .sprite = RoundedRect({.fill = CARD, .radius = 0.12f, .border = def.cardBorder})});
    w.card = &card.gameObject();
    Transform& cardTransform = card.transform();

    GameObject& title = UI::Rect(cardTransform, {.name = "Title", .anchor = UI::Anchor::TopCenter, .pos = {0, -70}, .size = {width - 80, 90}});
    Label(title.transform(), {.textCode = def.titleCode, .size = 46});
    GameObject& message = UI::Rect(cardTransform, {.name = "Message", .anchor = UI::Anchor::Center, .pos = {0, def.messageY}, .size = {width - 100, 120}});
    Label(message.transform(), {.textCode = def.messageCode, .size = 30, .bold = false});

    // With the default card and margin the row is 760 - 2 * 56 = 648 units wide.
    GameObject& row = UI::Rect(cardTransform, {.name = "Buttons", .anchor = UI::Anchor::BottomCenter, .pos = {0, 95}, .size = {width - 2 * def.buttonMargin, 100}});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = def.buttonSpacing;
    layout.childAlignment = TextAnchor::MiddleCenter;
    for (const auto& b : def.buttons)
        w.buttons.push_back(&LabelButton(row.transform(), {.rect = {.name = b.name}, .color = b.color, .textCode = b.textCode, .textSize = b.textSize}));
    return w;
}

// A window without a card gets no subscriptions at all.
void BindCardAnimations(const PopupWindow& window, Event<>& open, Event<>& close, const Object& owner) {
    if (!window.card) return;
    window.card->SetActive(false);
    // The handlers keep a Ref and test it on each event, because the card may be destroyed while
    // the owner still lives.
    Ref<GameObject> card(window.card);
    open.Subscribe(owner, [card] {
        if (!card) return;
        card->SetActive(true);
        // Setting the start value makes a repeated opening begin at 0.6 again, whatever scale the
        // card was left with.
        Tweens::Scale(card->transform(), 1.f, 0.3f).SetFrom(0.6f).SetEase(Ease::OutBack);
    });
    close.Subscribe(owner, [card] {
        if (card) card->SetActive(false);
    });
}

}  // namespace Quillfen::Widgets
