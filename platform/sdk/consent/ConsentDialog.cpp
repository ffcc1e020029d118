#include "platform/sdk/consent/ConsentDialog.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"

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
    "improve the app. You can change your choice at any time from the app's settings for parents.";
const char* const OPTIONS_TITLE = "Manage your data choices";
const char* const OPTIONS_BODY =
    "Confirm choices: ads are shown without personal data. Accept all: ads may be chosen from the app's "
    "use on this device.";

RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
    auto& rect = *UI::RectOf(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Text& Label(const std::string& name, Transform& parent, const std::string& value, int size, bool bold, Vector2 box, Vector2 offset) {
    GameObject& object = UI::CreateUIObject(name, &parent);
    Place(object, {0.5f, 0.5f}, box, offset);
    auto& text = object.AddComponent<Text>();
    text.SetText(value);
    text.SetBold(bold);
    text.SetFontSize(size);
    text.alignment = TextAnchor::MiddleCenter;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = size;
    text.color = INK;
    text.raycastTarget = false;
    return text;
}

void ChoiceButton(const char* name, Transform& parent, const std::string& label, Color fill, Color ink, Vector2 offset,
                  const ConsentDialog::OnChoice& onChoice, ConsentForm::Choice choice) {
    GameObject& object = UI::CreateUIObject(name, &parent);
    Place(object, {0.5f, 0.5f}, {300, 72}, offset);
    object.AddComponent<Image>().color = fill;
    auto& button = object.AddComponent<Button>();
    button.onClick.Subscribe(button, [onChoice, choice] { onChoice(choice); });
    Text& text = Label("Label", object.transform(), label, 28, true, {280, 60}, {0, 0});
    text.color = ink;
}

void BuildPage(GameObject& card, const char* name, const std::string& title, const std::string& body, bool active) {
    GameObject& page = UI::CreateUIObject(name, &card.transform());
    UI::RectOf(page)->StretchToParent();
    Label("Title", page.transform(), title, 34, true, {640, 90}, {0, 145});
    Label("Body", page.transform(), body, 24, false, {640, 150}, {0, 25});
    page.SetActive(active);
}

}  // namespace

Ref<GameObject> ConsentDialog::Build(OnChoice onChoice) {
    EventSystem::EnsureExists();
    GameObject& root = UI::CreateUIObject("ConsentForm");
    World::Get().DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    canvas.SetReferenceResolution({1280, 720}, 0.5f);

    GameObject& dim = UI::CreateUIObject("Dim", &root.transform());
    UI::RectOf(dim)->StretchToParent();
    dim.AddComponent<Image>().color = DIM;  // takes the touches meant for the game below

    GameObject& card = UI::CreateUIObject("Card", &root.transform());
    Place(card, {0.5f, 0.5f}, {720, 440}, {0, 0});
    card.AddComponent<Image>().color = CARD;

    BuildPage(card, "Consent", TITLE, BODY, true);
    Transform& first = *card.transform().Find("Consent");
    ChoiceButton(ACCEPT_BUTTON, first, "Consent", PRIMARY, CARD, {165, -150}, onChoice, ConsentForm::Choice::Accept);
    ChoiceButton(MANAGE_BUTTON, first, "Manage options", SECONDARY, PRIMARY, {-165, -150}, onChoice, ConsentForm::Choice::Manage);

    BuildPage(card, "Options", OPTIONS_TITLE, OPTIONS_BODY, false);
    Transform& options = *card.transform().Find("Options");
    ChoiceButton(ACCEPT_BUTTON, options, "Accept all", PRIMARY, CARD, {165, -150}, onChoice, ConsentForm::Choice::Accept);
    ChoiceButton(CONFIRM_BUTTON, options, "Confirm choices", SECONDARY, PRIMARY, {-165, -150}, onChoice,
                 ConsentForm::Choice::ConfirmChoices);
    return Ref<GameObject>(&root);
}

void ConsentDialog::ShowOptions(GameObject& dialog) {
    Transform* card = dialog.transform().Find("Card");
    if (!card) return;
    if (Transform* first = card->Find("Consent")) first->gameObject().SetActive(false);
    if (Transform* options = card->Find("Options")) options->gameObject().SetActive(true);
}

}  // namespace Engine::Consent
