#include "game/menu/RatePromptView.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/PopupRate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "popups/Popup.h"

using namespace Engine;
using namespace MenuWidgets;

namespace {

// Hidden until "Open"; "Close" shrinks the card and ends by calling Disable.
std::shared_ptr<AnimatorController> RatePromptController() {
    auto clip = [](std::string name, float length, float from, float to) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->length = length;
        c->tracks.push_back({"scale", "Card", {{0, from}, {length, to}}});
        return c;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "RatePrompt";
    controller->defaultState = "Hidden";
    auto open = clip("Open", 0.3f, 0, 1);
    open->events.push_back({0, "Opened"});
    auto close = clip("Close", 0.25f, 1, 0);
    close->events.push_back({0, "Closing"});
    close->events.push_back({0.25f, "Disable"});
    controller->states = {{"Hidden", clip("Hidden", 0, 0, 0), 1, ""},
                          {"Open", open, 1, "Shown"},
                          {"Shown", clip("Shown", 0, 1, 1), 1, ""},
                          {"Close", close, 1, ""}};
    controller->transitions = {{"*", "Open", "Open"}, {"*", "Close", "Close"}};
    return controller;
}

}  // namespace

PopupRate& BuildRatePrompt(Transform& parent) {
    Canvas& canvas = CreateCanvas("PopupRate", 1500, &parent);
    GameObject& root = canvas.gameObject();

    auto& card = UI::CreateUIObject("Card", &root.transform());
    Place(card, {0.5f, 0.5f}, {820, 470});
    card.transform().SetLocalScale({0, 0, 1});
    card.AddComponent<Image>().sprite = RoundedRect(CARD, 0.12f, {0.98f, 0.80f, 0.30f, 1});
    auto& title = UI::CreateUIObject("Title", &card.transform());
    Place(title, {0.5f, 1.f}, {740, 90}, {0, -70});
    LocalizedLabel("Text", title.transform(), "rate_title", 46);
    auto& message = UI::CreateUIObject("Message", &card.transform());
    Place(message, {0.5f, 0.5f}, {720, 120}, {0, 30});
    LocalizedLabel("Text", message.transform(), "rate_message", 30).SetBold(false);
    auto& row = UI::CreateUIObject("Buttons", &card.transform());
    Place(row, {0.5f, 0.f}, {760, 100}, {0, 95});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 20;
    Button& yes = LocalizedButton("Yes", row.transform(), YES, "rate_yes", 30);
    Button& no = LocalizedButton("No", row.transform(), NEUTRAL, "rate_no", 30);
    Button& never = LocalizedButton("DontAskAgain", row.transform(), NO, "rate_never", 26);

    auto& animator = root.AddComponent<Animator>();
    auto& rate = root.AddComponent<PopupRate>();
    rate.animator = &animator;
    auto& click = root.AddComponent<AudioSource>();
    if (Resources::ResolveFor<AudioClip>("audio/click")) click.SetClip(Resources::Load<AudioClip>("audio/click"));
    rate.audio_source = &click;
    // On screen the prompt sits on the popup stack: the rest of the screen waits, the exit
    // question stays away, and only the prompt itself answers the back key.
    auto& popup = root.AddComponent<Quillfen::Popup>();
    popup.SetCanvas(&canvas);
    popup.SetCanCloseWithBackButton(false);
    popup.SetScreenName(PopupRate::SCREEN_NAME);
    canvas.raycasterEnabled = false;
    Ref<Quillfen::Popup> popupRef(&popup);
    animator.AddEventHandler("Opened", [popupRef] {
        if (popupRef) popupRef->Open();
    });
    animator.AddEventHandler("Closing", [popupRef] {
        if (popupRef) popupRef->Close();
    });
    animator.SetController(RatePromptController());
    Ref<PopupRate> rateRef(&rate);
    animator.AddEventHandler("Disable", [rateRef] {
        if (rateRef) rateRef->Disable();
    });
    yes.onClick.Subscribe(rate, [rateRef] { rateRef->Btn_Yes(); });
    no.onClick.Subscribe(rate, [rateRef] { rateRef->Btn_No(); });
    never.onClick.Subscribe(rate, [rateRef] { rateRef->Btn_DontAskAgain(); });
    return rate;
}
