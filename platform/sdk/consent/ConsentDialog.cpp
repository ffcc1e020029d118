/*
 * Builds the consent form from UI objects and reports each button press through one callback; it
 * neither interprets nor stores the choice. Build makes a canvas with a dimming image and a card,
 * and puts two pages on the card, of which only the first starts active. ShowOptions later swaps
 * them. A tap by itself neither closes the dialog nor turns the page: whoever supplied the
 * callback does both.
 */
#include "platform/sdk/consent/ConsentDialog.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace Engine::Consent {

namespace {

// Above every game canvas and popup.
constexpr int SORTING_ORDER = 30000;
constexpr Color DIM{0.f, 0.f, 0.f, 0.6f};
constexpr Color CARD{1.f, 1.f, 1.f, 1.f};
constexpr Color INK{0.13f, 0.13f, 0.16f, 1.f};
constexpr Color PRIMARY{0.10f, 0.45f, 0.91f, 1.f};
constexpr Color SECONDARY{0.90f, 0.92f, 0.96f, 1.f};

const char* const TITLE = "This app asks for your consent to use your personal data";
const char* const BODY =
    "Data about how the app is used may be stored and read on this device to show ads, measure them and "
    "improve the app. Your choice is kept on this device.";
const char* const OPTIONS_TITLE = "Manage your data choices";
const char* const OPTIONS_BODY =
    "Confirm choices: ads are shown without personal data. Accept all: ads may be chosen from the app's "
    "use on this device.";

// Text shrinks to fit its box but does not grow past the given size, since maxSize equals
// fontSize. It takes no raycasts, so a tap on a button's label is left for the button.
Text& Label(Transform& parent, const char* name, const std::string& value, int size, bool bold, Vector2 box, Vector2 pos, Color color = INK) {
    return UI::Text(parent, {.rect = {.name = name, .anchor = UI::Anchor::Center, .pos = pos, .size = box},
                             .text = value,
                             .fontSize = size,
                             .bold = bold,
                             .color = color,
                             .alignment = TextAnchor::MiddleCenter,
                             .bestFit = true,
                             .maxSize = size,
                             .richText = false,
                             .raycastTarget = false});
}

void ChoiceButton(const char* name, Transform& parent, const std::string& label, Color fill, Color ink, Vector2 pos,
                  const ConsentDialog::OnChoice& onChoice, ConsentForm::Choice choice) {
    Button& button = UI::Button(parent, {.rect = {.name = name, .anchor = UI::Anchor::Center, .pos = pos, .size = {300, 72}}, .color = fill});
    // Each button keeps its own copy of the callback, because the reference is no longer valid
    // once Build has returned.
    button.onClick.Subscribe(button, [onChoice, choice] { onChoice(choice); });
    Label(button.transform(), "Label", label, 28, true, {280, 60}, {0, 0}, ink);
}

// Both pages use the same places for title and body, so switching changes the words and not the
// layout.
Transform& Page(GameObject& card, const char* name, const std::string& title, const std::string& body, bool active) {
    GameObject& page = UI::Rect(card.transform(), {.name = name});
    Label(page.transform(), "Title", title, 34, true, {640, 90}, {0, 145});
    Label(page.transform(), "Body", body, 24, false, {640, 150}, {0, 25});
    page.SetActive(active);
    return page.transform();
}

}  // namespace

Ref<GameObject> ConsentDialog::Build(OnChoice onChoice) {
    EventSystem::EnsureExists();
    Canvas& canvas = UI::Canvas({.name = "ConsentForm", .sortingOrder = SORTING_ORDER, .scaler = {.referenceResolution = {1280, 720}, .match = 0.5f}});
    GameObject& root = canvas.gameObject();
    // If a scene load destroyed the dialog, the form would still count as showing, with no buttons
    // left to answer it and further forms refused.
    World::Get().DontDestroyOnLoad(root);
    UI::Image(root.transform(), {.rect = {.name = "Dim"}, .color = DIM});  // takes the touches meant for the game below
    GameObject& card = UI::Image(root.transform(), {.rect = {.name = "Card", .anchor = UI::Anchor::Center, .size = {720, 440}}, .color = CARD}).gameObject();

    Transform& first = Page(card, "Consent", TITLE, BODY, true);
    // The two button centres are 330 apart and each button is 300 wide, which leaves a gap of 30.
    ChoiceButton(ACCEPT_BUTTON, first, "Consent", PRIMARY, CARD, {165, -150}, onChoice, ConsentForm::Choice::Accept);
    ChoiceButton(MANAGE_BUTTON, first, "Manage options", SECONDARY, PRIMARY, {-165, -150}, onChoice, ConsentForm::Choice::Manage);

    Transform& options = Page(card, "Options", OPTIONS_TITLE, OPTIONS_BODY, false);
    // Has the same object name as the accept button of the first page; only one page is active at
    // a time, so just one of them is on screen.
    ChoiceButton(ACCEPT_BUTTON, options, "Accept all", PRIMARY, CARD, {165, -150}, onChoice, ConsentForm::Choice::Accept);
    ChoiceButton(CONFIRM_BUTTON, options, "Confirm choices", SECONDARY, PRIMARY, {-165, -150}, onChoice,
                 ConsentForm::Choice::ConfirmChoices);
    return Ref<GameObject>(&root);
}

void ConsentDialog::ShowOptions(GameObject& dialog) {
    // The names looked up here must match those given in Build. A missing card or page is passed
    // over silently.
    Transform* card = dialog.transform().Find("Card");
    if (!card) return;
    if (Transform* first = card->Find("Consent")) first->gameObject().SetActive(false);
    if (Transform* options = card->Find("Options")) options->gameObject().SetActive(true);
}

}  // namespace Engine::Consent
