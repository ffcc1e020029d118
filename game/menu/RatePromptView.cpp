/*
 * Assembles the rate prompt from a window, an animator, the PopupRate logic, a click sound and a
 * Popup. PopupRate fires the Open and Close triggers, and the events inside those clips do the
 * rest: Opened opens the popup, Closing closes it, and Disable deactivates the whole object.
 * Button taps go the other way, from the window into PopupRate, which answers with the Close
 * trigger.
 */
#include "game/menu/RatePromptView.h"
#include "game/main/ScreenLayout.h"
#include "game/menu/PopupRate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "popups/Popup.h"
#include "widgets/PopupWindow.h"

using namespace Engine;
using namespace Quillfen::Widgets;

namespace {

// Hidden until "Open"; "Close" shrinks the card and ends by calling Disable.
std::shared_ptr<AnimatorController> RatePromptController() {
    // Each clip moves one value, the card's scale, from its start to its end. The track finds the
    // card by path, so renaming those objects in the window would break the animation.
    auto clip = [](std::string name, float length, float from, float to) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->length = length;
        c->tracks.push_back({"scale", "CardArea/Card", {{0, from}, {length, to}}});
        return c;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "RatePrompt";
    controller->defaultState = "Hidden";
    auto open = clip("Open", 0.3f, 0, 1);
    // Fired at time 0, so the popup is already open while the card is still growing.
    open->events.push_back({0, "Opened"});
    auto close = clip("Close", 0.25f, 1, 0);
    close->events.push_back({0, "Closing"});
    // Placed at the clip's full length, so the card has shrunk to 0 before the object is switched
    // off. Changing the length of Close means changing this time too.
    close->events.push_back({0.25f, "Disable"});
    // The last field names the state that follows: Open runs on into Shown, which holds the scale
    // at 1, while the others name none.
    controller->states = {{"Hidden", clip("Hidden", 0, 0, 0), 1, ""},
                          {"Open", open, 1, "Shown"},
                          {"Shown", clip("Shown", 0, 1, 1), 1, ""},
                          {"Close", close, 1, ""}};
    // The star matches whatever state is current; the trigger names must stay the ones PopupRate
    // passes to Trigger.
    controller->transitions = {{"*", "Open", "Open"}, {"*", "Close", "Close"}};
    return controller;
}

}  // namespace

PopupRate& BuildRatePrompt(Transform& parent) {
    PopupWindow window = BuildPopupWindow({.name = "PopupRate",
                                           .parent = &parent,
                                           .sortingOrder = 1500,
                                           .scaler = MainGame::SCREEN_LAYOUT,
                                           .titleCode = "rate_title",
                                           .messageCode = "rate_message",
                                           .buttons = {{.name = "Yes", .textCode = "rate_yes", .color = YES},
                                                       {.name = "No", .textCode = "rate_no", .color = NEUTRAL},
                                                       {.name = "DontAskAgain", .textCode = "rate_never", .color = NO, .textSize = 26}},
                                           .cardSize = {820, 470},
                                           .cardBorder = {0.98f, 0.80f, 0.30f, 1},
                                           .messageY = 30,
                                           .buttonSpacing = 20});
    Canvas& canvas = *window.canvas;
    GameObject& root = canvas.gameObject();
    // The animator scales the card in and out.
    window.card->transform().SetLocalScale({0, 0, 1});
    // The indices follow the button list above; reordering that list without these lines would
    // swap the answers.
    Button& yes = *window.buttons[0];
    Button& no = *window.buttons[1];
    Button& never = *window.buttons[2];

    auto& animator = root.AddComponent<Animator>();
    auto& rate = root.AddComponent<PopupRate>();
    rate.animator = &animator;
    auto& click = root.AddComponent<AudioSource>();
    // Checked first, so content without the click sound leaves the source with no clip.
    if (Resources::ResolveFor<AudioClip>("audio/click")) click.SetClip(Resources::Load<AudioClip>("audio/click"));
    rate.audio_source = &click;
    // On screen the prompt sits on the popup stack: the rest of the screen waits, the exit
    // question stays away, and only the prompt itself answers the back key.
    auto& popup = root.AddComponent<Quillfen::Popup>();
    popup.SetCanvas(&canvas);
    popup.SetCanCloseWithBackButton(false);
    popup.SetScreenName(PopupRate::SCREEN_NAME);
    // The canvas exists long before the prompt opens and sorts at 1500, so until then it must not
    // catch taps meant for the screen below.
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
