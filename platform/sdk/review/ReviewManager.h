#pragma once
// Stand-in for the store's in-app review service. A client asks for a review flow (a review info
// or an error) and launches it; the service then decides whether a review card appears. The
// launch ends once the flow is over and never tells whether a card was shown or what the player
// chose. A shown card takes the app's focus until it is answered, as the store's card does.
//
// Behaviour ("review" section of --sdk):
//   "card": "shown" | "not_shown"                 whether a launch shows the card (default "shown")
//   "requestError", "launchError": "NoError" | "ErrorRequestingFlow" | "ErrorLaunchingFlow" |
//                                  "StoreNotFound" | "InternalError"   (default "NoError")
//   "requestSeconds" (0.3), "launchSeconds" (0.2) until each operation answers (or the card shows)
//   "answerSeconds" (2): in headless runs and under --autoplay nobody taps the card; it answers
//                        by itself after this long, with "answer" ("submit" | "not_now",
//                        default "submit") and "stars" (1 to 5, default 5)
// In a window the card is drawn over the game (stars, Submit, Not now) and waits for a tap.
#include <functional>
#include <string>

#include "platform/sdk/review/Review.h"

namespace Engine::Review {

// What the card says; the app hands the texts over in the player's language.
struct CardTexts {
    std::string title = "Rate this app";
    std::string message = "Tell others what you think";
    std::string submit = "Submit";
    std::string notNow = "Not now";
};

class ReviewManager {
public:
    ReviewOperation<ReviewInfo> RequestReviewFlow();
    ReviewOperation<VoidResult> LaunchReviewFlow(const ReviewInfo& reviewInfo);

    // Asked each time a card is drawn.
    static void SetCardTexts(std::function<CardTexts()> provider);
    static bool IsCardShown();
    // What a player's taps on the shown card do: `stars` 1 to 5 and Submit, or Not now.
    static void SubmitCard(int stars);
    static void DismissCard();

    static void ResetStandIn();
};

}  // namespace Engine::Review
