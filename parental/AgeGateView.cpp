/*
 * Builds the age gate's object tree in code and wires it to the components that run it. The card
 * and its contents come first, then the popup with its opening and closing animations, then the
 * shake animator, and last the AgeVerification component, which receives references to the parts
 * made before. The returned struct gives the caller plain pointers to the same parts. Typing,
 * checking and resting are left to AgeVerification.
 */
#include "parental/AgeGateView.h"

#include <memory>

#include "parental/AgeVerification.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "widgets/CloseButton.h"
#include "widgets/Label.h"
#include "widgets/LabelButton.h"
#include "widgets/PopupWindow.h"
#include "widgets/RoundedRect.h"

using namespace Engine;
using namespace Quillfen::Widgets;

namespace Quillfen {

namespace {

// The widths of the title, question, hint and countdown panel are derived from this size, while
// the keypad and the digit field have fixed sizes that must still fit in it.
constexpr Vector2 CARD_SIZE{600, 660};
constexpr Color KEY_COLOR{0.55f, 0.50f, 0.85f, 1.f};
constexpr Color PLACEHOLDER_COLOR{0.20f, 0.18f, 0.35f, 0.35f};

// A side-to-side shake of the card, back to rest in 0.45 s.
std::shared_ptr<AnimatorController> ShakeController() {
    // The idle clip has no tracks, so it moves nothing; the shake itself must bring the card back
    // to 0.
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    auto shake = std::make_shared<AnimationClip>();
    shake->name = "Shake";
    // Equals the time of the last key, whose value is 0, so the clip ends with the card at its
    // resting place.
    shake->length = 0.45f;
    shake->tracks.push_back({.property = "shakeX",
                             .path = "",
                             .keys = {{0, 0}, {0.05f, -26}, {0.1f, 26}, {0.16f, -20}, {0.22f, 20}, {0.28f, -12}, {0.34f, 12}, {0.4f, -5}, {0.45f, 0}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "AgeVerificationShake";
    controller->defaultState = "Idle";
    controller->states = {{.name = "Idle", .clip = idle, .speed = 1, .next = ""}, {.name = "Shake", .clip = shake, .speed = 1, .next = "Idle"}};
    // The trigger's name must match the one AgeVerification sets after a wrong answer. The Shake
    // state names Idle as its next state.
    controller->transitions = {{.from = "*", .trigger = "shake", .to = "Shake"}};
    return controller;
}

}  // namespace

AgeGate BuildAgeGate(const AgeGateDef& def) {
    AgeGate g;
    g.canvas = &UI::Canvas({.name = def.name, .parent = def.parent, .sortingOrder = def.sortingOrder, .scaler = def.scaler});
    GameObject& root = g.canvas->gameObject();
    Image& card = UI::Image(g.canvas->transform(), {.rect = {.name = "Card", .anchor = UI::Anchor::Center, .size = CARD_SIZE},
                                                    .sprite = RoundedRect({.fill = CARD, .radius = 0.10f, .border = {0.85f, 0.80f, 0.95f, 1}})});
    g.card = &card.gameObject();
    Transform& c = card.transform();

    GameObject& title = UI::Rect(c, {.name = "Title", .anchor = UI::Anchor::TopCenter, .pos = {0, -62}, .size = {CARD_SIZE.x - 180, 64}});
    Label(title.transform(), {.textCode = "gate_title", .size = 42});
    GameObject& question = UI::Rect(c, {.name = "Question", .anchor = UI::Anchor::TopCenter, .pos = {0, -120}, .size = {CARD_SIZE.x - 80, 44}});
    Label(question.transform(), {.textCode = "gate_question", .size = 30, .bold = false});
    g.closeButton = &CloseButton(c, {.rect = {.name = "Close", .anchor = UI::Anchor::TopRight, .pos = {-48, -48}, .size = {64, 64}}});

    Image& digits = UI::Image(c, {.rect = {.name = "Digits", .anchor = UI::Anchor::TopCenter, .pos = {0, -188}, .size = {300, 80}},
                                  .sprite = RoundedRect({.fill = {0.95f, 0.94f, 1.f, 1}, .radius = 0.3f, .border = {0.80f, 0.76f, 0.95f, 1}}),
                                  .raycastTarget = false});
    Text& placeholder = Label(digits.transform(), {.rect = {.name = "Placeholder"}, .textCode = "gate_placeholder", .size = 52, .color = PLACEHOLDER_COLOR});
    // Shares the digit field with the placeholder; AgeVerification shows the placeholder only
    // while this text is empty.
    g.solution = &Label(digits.transform(), {.rect = {.name = "Solution"}, .size = 52});

    // 1 2 3 / 4 5 6 / 7 8 9 / _ 0 _
    GameObject& keypad = UI::Rect(c, {.name = "Keypad", .anchor = UI::Anchor::TopCenter, .pivot = UI::Pivot::TopCenter, .pos = {0, -240}, .size = {3 * 112 + 2 * 16, 4 * 70 + 3 * 12}});
    auto& grid = keypad.AddComponent<GridLayoutGroup>();
    grid.cellSize = {112, 70};
    grid.spacing = {16, 12};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    // Sized in advance because the keys are created in the order 1 to 9, then 0, but stored under
    // their own digit.
    g.keys.assign(10, nullptr);
    auto key = [&](int digit) {
        g.keys[static_cast<size_t>(digit)] = &LabelButton(keypad.transform(), {.rect = {.name = "Digit" + std::to_string(digit)}, .color = KEY_COLOR,
                                                                                .text = std::to_string(digit), .textSize = 44});
    };
    for (int digit = 1; digit <= 9; ++digit) key(digit);
    // An empty object takes the tenth cell, so that 0 lands in the middle of the last row.
    UI::Rect(keypad.transform(), {.name = "Gap"});
    key(0);

    GameObject& hint = UI::Rect(c, {.name = "Hint", .anchor = UI::Anchor::BottomCenter, .pos = {0, 50}, .size = {CARD_SIZE.x - 80, 40}});
    Label(hint.transform(), {.textCode = "gate_hint", .size = 24, .bold = false, .color = {0.20f, 0.18f, 0.35f, 0.7f}});

    // The countdown lies over the resting keypad.
    Image& rest = UI::Image(c, {.rect = {.name = "Rest", .anchor = UI::Anchor::TopCenter, .pos = {0, -398}, .size = {CARD_SIZE.x - 60, 110}},
                                .sprite = RoundedRect({.fill = {1, 1, 1, 0.94f}, .radius = 0.3f, .border = {0.80f, 0.76f, 0.95f, 1}})});
    g.restLabel = &Label(rest.transform(), {.rect = {.name = "Countdown", .size = {-40, -20}}, .size = 32, .bold = false});
    // Hidden until AgeVerification shows it for a rest.
    rest.gameObject().SetActive(false);

    g.popup = &root.AddComponent<Popup>();
    g.popup->SetCanvas(g.canvas);
    g.popup->SetScreenName(def.screenName);
    BindCardAnimations({.canvas = g.canvas, .card = g.card, .buttons = {}}, g.popup->OnOpenAnimation, g.popup->OnCloseAnimation, *g.popup);

    auto& animator = card.gameObject().AddComponent<Animator>();
    animator.SetController(ShakeController());
    // The callback holds a Ref and tests it, since it may be called when the card is gone.
    Ref<GameObject> cardObject(g.card);
    animator.BindProperty("shakeX", [cardObject](float x) {
        // Only x is animated; y is read back and kept, so the shake does not undo a vertical
        // position set elsewhere.
        if (auto* rect = cardObject ? dynamic_cast<RectTransform*>(&cardObject->transform()) : nullptr)
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    });

    g.gate = &root.AddComponent<AgeVerification>();
    // The popup, the keys and the other parts must be set before the component's Start runs,
    // because it subscribes to the popup and the keys just once.
    g.gate->SetPopup(g.popup);
    g.gate->solution = g.solution;
    g.gate->shakeAnimator = &animator;
    // The order matters: AgeVerification takes a button's index as the digit it types.
    for (Button* b : g.keys) g.gate->num_buttons.emplace_back(b);
    g.gate->placeholder = &placeholder.gameObject();
    g.gate->restLabel = g.restLabel;
    g.gate->restPanel = &rest.gameObject();
    g.gate->restSettings = def.rest;
    // Closing this way is not a pass, so the popup's close event makes AgeVerification drop the
    // handlers waiting on OnOverAge.
    g.closeButton->onClick.Subscribe(*g.popup, [popup = Ref<Popup>(g.popup)] {
        if (popup) popup->Close();
    });
    return g;
}

}  // namespace Quillfen
