#pragma once
// The review card as the store draws it over the app: a title, a line of text, five stars and
// the Not now and Submit buttons. Submit waits until a star is chosen; the back key means Not now.
#include <functional>

namespace Engine {
class GameObject;
}

namespace Engine::Review {

struct CardTexts;

struct CardAnswer {
    bool submitted = false;
    int stars = 0;  // 1 to 5 when submitted
};

// Builds the card, kept across scene loads; `answered` runs once, at the first answer.
GameObject& BuildReviewCard(const CardTexts& texts, std::function<void(CardAnswer)> answered);

}  // namespace Engine::Review
