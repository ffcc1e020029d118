/*
 * Builds the review card as a canvas of its own and turns taps and the back key into a single
 * answer. A component on the canvas root holds the chosen star count and references to the parts
 * it recolours; the button handlers do nothing but call into it. Picking a star unlocks Submit,
 * and the first accepted answer goes to the caller's callback. The card does not remove itself:
 * whoever built it destroys the returned root.
 */
#include "platform/sdk/review/ReviewCard.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/review/ReviewManager.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"

namespace Engine::Review {

namespace {

// Far above every canvas of the app: the card belongs to the store, not to the game.
constexpr int CARD_SORTING_ORDER = 30000;
constexpr UI::CanvasScaler CARD_LAYOUT{.referenceResolution = {1280, 720}, .match = 0.5f};
constexpr Color CARD_INK{0.13f, 0.13f, 0.15f, 1};
constexpr Color CARD_GREY{0.37f, 0.39f, 0.41f, 1};
constexpr Color CARD_ACCENT{0.0f, 0.45f, 0.40f, 1};
constexpr Color STAR_OFF{0.80f, 0.81f, 0.83f, 1};
constexpr Color STAR_ON{0.98f, 0.73f, 0.0f, 1};

// Drawn sliced: its round corners keep their size whatever the card's.
std::shared_ptr<Sprite> CardPicture() {
    auto sprite = Sprite::FromSvg("review_card",
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">"
                                  "<rect x=\"0\" y=\"0\" width=\"96\" height=\"96\" rx=\"28\" fill=\"#FFFFFF\"/></svg>");
    // The border of 32 is wider than the corner radius of 28, so the whole curve lies in the
    // unstretched corner slices.
    sprite->SetBorder({32, 32, 32, 32});
    return sprite;
}

// A five-pointed star in white, tinted by its image.
std::shared_ptr<Sprite> StarPicture() {
    std::string points;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the tips (radius 92) and the notches
        // (radius 38). SVG's y axis points down, so starting at minus 90 degrees puts the first
        // tip at the top: i = 0 gives (100, 12), i = 1 about (122.3, 73.3). The centre is at y
        // 104, not 100, because the lower tips reach down only 74 units against 92 above.
        const double angle = -std::numbers::pi / 2 + static_cast<double>(i) * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? 92 : 38;
        points += std::to_string(100 + r * std::cos(angle)) + "," + std::to_string(104 + r * std::sin(angle)) + " ";
    }
    return Sprite::FromSvg("review_star",
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
                           "<polygon points=\"" + points + "\" fill=\"#FFFFFF\" stroke-linejoin=\"round\"/></svg>");
}

class ReviewCardView : public Component {
public:
    std::function<void(CardAnswer)> answered;
    std::vector<Ref<Image>> stars;
    Ref<Button> submit;
    Ref<Text> submitLabel;

    // Lights the first `count` stars: 3 lights indices 0 to 2 and greys the other two. It may run
    // again with another count, and the last choice is the one submitted.
    void Choose(int count) {
        _stars = count;
        for (size_t i = 0; i < stars.size(); ++i)
            if (Image* star = stars[i].Get()) star->color = static_cast<int>(i) < count ? STAR_ON : STAR_OFF;
        if (Button* b = submit.Get()) b->SetInteractable(true);
        if (Text* t = submitLabel.Get()) t->color = CARD_ACCENT;
    }
    void Answer(bool submitted) {
        // Submitting without a star is ignored and does not use up the answer, so the card keeps
        // waiting.
        if (_answered || (submitted && _stars == 0)) return;
        // Set before the callback, so a second tap or the back key in the same frame cannot answer
        // twice. Nothing is touched after the callback, since FinishCard in ReviewManager.cpp
        // destroys this card there.
        _answered = true;
        if (answered) answered({.submitted = submitted, .stars = submitted ? _stars : 0});
    }
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) Answer(false);
    }

private:
    int _stars = 0;
    bool _answered = false;
};

// The largest size equals the normal one, so a long translation can only shrink, down to 12. Rich
// text is off, so markup characters in the app's texts show as they are.
Text& CardText(Transform& parent, const char* name, const std::string& text, Vector2 pos, Vector2 size, int fontSize, bool bold, Color color) {
    return UI::Text(parent, {.rect = {.name = name, .anchor = UI::Anchor::TopCenter, .pos = pos, .size = size},
                             .text = text,
                             .fontSize = fontSize,
                             .bold = bold,
                             .color = color,
                             .alignment = TextAnchor::MiddleCenter,
                             .bestFit = true,
                             .minSize = 12,
                             .maxSize = fontSize,
                             .richText = false,
                             .raycastTarget = false});
}

Button& TextButton(Transform& parent, const char* name, const std::string& text, Vector2 pos, Color color, Ref<Text>* label) {
    Button& button = UI::Button(parent, {.rect = {.name = name, .anchor = UI::Anchor::BottomRight, .pos = pos, .size = {170, 64}},
                                         .color = {1, 1, 1, 0.01f}});
    Text& t = UI::Text(button.transform(), {.rect = {.name = "Label"},
                                            .text = text,
                                            .fontSize = 26,
                                            .bold = true,
                                            .color = color,
                                            .alignment = TextAnchor::MiddleCenter,
                                            .bestFit = true,
                                            .minSize = 12,
                                            .maxSize = 26,
                                            .richText = false,
                                            .raycastTarget = false});
    // Passed for Submit, whose label changes colour once a star is chosen; Not now keeps its
    // colour and passes null.
    if (label) *label = &t;
    return button;
}

}  // namespace

GameObject& BuildReviewCard(const CardTexts& texts, std::function<void(CardAnswer)> answered) {
    Canvas& canvas = UI::Canvas({.name = "ReviewCard", .sortingOrder = CARD_SORTING_ORDER, .scaler = CARD_LAYOUT});
    GameObject& root = canvas.gameObject();
    // The launch that waits for this card ends through its answer, so the card has to outlive a
    // scene change.
    World::Get().DontDestroyOnLoad(root);
    auto& view = root.AddComponent<ReviewCardView>();
    view.answered = std::move(answered);

    // Takes every touch: the app under the card waits.
    UI::Image(canvas.transform(), {.rect = {.name = "Shade"}, .color = {0, 0, 0, 0.45f}});
    Image& card = UI::Image(canvas.transform(), {.rect = {.name = "Sheet", .anchor = UI::Anchor::Center, .size = {640, 370}}, .sprite = CardPicture(), .type = ImageType::Sliced});
    Transform& sheet = card.transform();
    CardText(sheet, "Title", texts.title, {0, -58}, {560, 56}, 34, true, CARD_INK);
    CardText(sheet, "Message", texts.message, {0, -112}, {560, 40}, 24, false, CARD_GREY);

    GameObject& row = UI::Rect(sheet, {.name = "Stars", .anchor = UI::Anchor::Center, .pos = {0, 0}, .size = {440, 80}});
    auto star = StarPicture();
    Ref<ReviewCardView> viewRef(&view);
    for (int i = 0; i < 5; ++i) {
        // Steps of 88 leave 12 between stars 76 wide, and the middle star (i = 2) lands at 220,
        // half of the row's 440.
        Button& b = UI::Button(row.transform(), {.rect = {.name = "Star" + std::to_string(i + 1), .anchor = UI::Anchor::MiddleLeft,
                                                          .pos = {44 + 88 * static_cast<float>(i), 0}, .size = {76, 76}},
                                                 .sprite = star,
                                                 .color = STAR_OFF,
                                                 .preserveAspect = true});
        // Added from left to right, so index i stands for i + 1 stars, as Choose expects.
        view.stars.emplace_back(b.GetComponent<Image>());
        b.onClick.Subscribe(view, [viewRef, i] {
            if (viewRef) viewRef->Choose(i + 1);
        });
    }

    Ref<Text> submitLabel;
    Button& submit = TextButton(sheet, "Submit", texts.submit, {-105, 50}, STAR_OFF, &submitLabel);
    // Stays off until Choose turns it on; ReviewCardView::Answer checks for a star as well.
    submit.SetInteractable(false);
    submit.onClick.Subscribe(view, [viewRef] {
        if (viewRef) viewRef->Answer(true);
    });
    view.submit = &submit;
    view.submitLabel = submitLabel;
    // Sits 185 to the left of Submit, which leaves a gap of 15 between buttons 170 wide.
    Button& notNow = TextButton(sheet, "NotNow", texts.notNow, {-290, 50}, CARD_ACCENT, nullptr);
    notNow.onClick.Subscribe(view, [viewRef] {
        if (viewRef) viewRef->Answer(false);
    });
    return root;
}

}  // namespace Engine::Review
