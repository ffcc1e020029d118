/*
 * Builds a popup window from the outside in: a canvas, a card, the title and message boxes and a
 * row of buttons. A Popup component on the root then drives the card through its open and close
 * animation events. The returned buttons keep the order of the specs, so a caller can attach its
 * own tap handlers by index; none are attached here.
 */
#include "game/menu/PopupWindow.h"
#include "game/menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "popups/Popup.h"

using namespace Engine;

namespace MenuWidgets {

PopupWindow BuildPopupWindow(const std::string& name, const std::string& titleCode, const std::string& messageCode,
                             const std::vector<PopupButtonSpec>& buttons, Transform* parent) {
    PopupWindow w;
    Canvas& canvas = CreateCanvas(name, 1000, parent);
    w.root = &canvas.gameObject();
    auto& card = UI::CreateUIObject("Card", &canvas.transform());
    w.card = &card;
    Place(card, {0.5f, 0.5f}, {760, 430});
    card.AddComponent<Image>().sprite = RoundedRect(CARD, 0.12f, {0.85f, 0.80f, 0.95f, 1});

    auto& titleBox = UI::CreateUIObject("Title", &card.transform());
    // Measured down from the top of the 430-unit card, the title covers 25 to 115, the message 130
    // to 250 and the buttons 285 to 385, so a taller box means moving its neighbours.
    Place(titleBox, {0.5f, 1.f}, {680, 90}, {0, -70});
    LocalizedLabel("Text", titleBox.transform(), titleCode, 46);
    auto& messageBox = UI::CreateUIObject("Message", &card.transform());
    Place(messageBox, {0.5f, 0.5f}, {660, 120}, {0, 25});
    LocalizedLabel("Text", messageBox.transform(), messageCode, 30).SetBold(false);

    auto& row = UI::CreateUIObject("Buttons", &card.transform());
    Place(row, {0.5f, 0.f}, {700, 100}, {0, 95});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 24;
    layout.childAlignment = TextAnchor::MiddleCenter;
    for (const auto& button : buttons) w.buttons.push_back(&LocalizedButton(button.name, row.transform(), button.color, button.textCode, 30));

    auto& popup = w.root->AddComponent<Quillfen::Popup>();
    popup.SetCanvas(&canvas);
    w.popup = &popup;
    // Only the card starts hidden; the root stays as it is, with the Popup on it.
    card.SetActive(false);
    // The handlers may run after the card is gone, so they test this reference each time.
    Ref<GameObject> cardRef(&card);
    popup.OnOpenAnimation.Subscribe(popup, [cardRef] {
        if (!cardRef) return;
        cardRef->SetActive(true);
        // Grows from 0.6 and, with OutBack, passes full size briefly before settling at 1.
        Tweens::Scale(cardRef->transform(), 1.f, 0.3f).SetFrom(0.6f).SetEase(Ease::OutBack);
    });
    popup.OnCloseAnimation.Subscribe(popup, [cardRef] {
        if (cardRef) cardRef->SetActive(false);
    });
    return w;
}

}  // namespace MenuWidgets
