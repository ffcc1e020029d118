/*
 * Runs review requests and launches as timers that complete futures, with their outcome taken from
 * the SDK behaviour file. A request hands out a numbered info, and a launch uses it up and may
 * show the card. That launch then stays pending until the card is answered by a tap, by a static
 * call or, when nobody taps, by a timer. These answers all end in FinishCard, which takes the card
 * down, gives back the focus and completes the launch.
 */
#include "platform/sdk/review/ReviewManager.h"

#include <algorithm>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/review/ReviewCard.h"

namespace Engine::Review {

namespace {

constexpr const char* SECTION = "review";

struct NamedCode {
    const char* name;
    ReviewErrorCode code;
};
// Read in both directions, by ToString and ParseReviewErrorCode. A code without an entry here
// prints as InternalError and cannot be named in the behaviour file.
constexpr NamedCode CODES[] = {{"NoError", ReviewErrorCode::NoError},
                               {"ErrorRequestingFlow", ReviewErrorCode::ErrorRequestingFlow},
                               {"ErrorLaunchingFlow", ReviewErrorCode::ErrorLaunchingFlow},
                               {"StoreNotFound", ReviewErrorCode::StoreNotFound},
                               {"InternalError", ReviewErrorCode::InternalError}};

struct Service {
    uint64_t lastInfo = 0;
    std::set<uint64_t> unusedInfos;  // handed out by a request and not launched yet
    Ref<GameObject> card;
    Sdk::Future<VoidResult> cardLaunch;  // the launch that ends when the card is answered
    // Goes up each time a card is finished, so a timer set for one card can tell that it is gone:
    // a timer holding 0 does nothing once the number is 1.
    uint64_t cardNumber = 0;
    std::function<CardTexts()> texts;
};
Service& S() {
    static Service s;
    return s;
}

// An error code from the --sdk file; an unknown name reads as `fallback` with one warning.
ReviewErrorCode BehaviourCode(const char* key) {
    const std::string name = Sdk::BehaviourText(SECTION, key, "NoError");
    ReviewErrorCode code = ReviewErrorCode::NoError;
    // A failed parse leaves `code` at NoError. The warning is remembered per key and name, so the
    // same bad name under both error keys warns twice.
    if (!ParseReviewErrorCode(name, code)) {
        static std::set<std::string> warned;
        if (warned.insert(std::string(key) + "|" + name).second)
            Log::Warning(std::string("[Review] unknown error code '") + name + "' for '" + key + "' in the SDK behaviour file; NoError");
    }
    return code;
}

bool CardShownByBehaviour() {
    const std::string card = Sdk::BehaviourText(SECTION, "card", "shown");
    if (card == "shown") return true;
    if (card == "not_shown") return false;
    static bool warned = false;
    if (!warned) Log::Warning("[Review] 'card' in the SDK behaviour file is neither \"shown\" nor \"not_shown\"; shown");
    warned = true;
    return true;
}

// Nobody taps in a headless run or while the bot plays.
bool NobodyTaps() { return LaunchOptions::Current().headless || LaunchOptions::Current().autoplay; }

void FinishCard(CardAnswer answer) {
    Service& s = S();
    // Makes a late or repeated answer harmless, and a static call while no card is up does
    // nothing.
    if (!s.card) return;
    if (answer.submitted)
        Log::Info("[Review] review card answered: submitted " + std::to_string(answer.stars) + " stars");
    else
        Log::Info("[Review] review card answered: not now");
    World::Get().Destroy(*s.card);
    s.card.Reset();
    ++s.cardNumber;
    Application::SetFocused(true);
    // The launch ends once the flow is over, on a later frame, saying nothing of the answer.
    Sdk::Future<VoidResult> launch = s.cardLaunch;
    s.cardLaunch = {};
    // By the time the caller hears of the end, the card is already cleared, so its callback can
    // launch another flow.
    Sdk::After(0, [launch] { launch.Complete({}); });
}

void ShowCard(const Sdk::Future<VoidResult>& launch) {
    Service& s = S();
    s.cardLaunch = launch;
    // The texts are fetched for each card, so a change of language shows on the next one.
    s.card = &BuildReviewCard(s.texts ? s.texts() : CardTexts{}, FinishCard);
    Log::Info("[Review] LaunchReviewFlow: review card shown");
    Application::SetFocused(false);
    if (!NobodyTaps()) return;
    const uint64_t number = s.cardNumber;
    const bool submit = Sdk::BehaviourText(SECTION, "answer", "submit") != "not_now";
    // Out-of-range values are pulled in: 0 becomes 1 and 9 becomes 5.
    const int stars = std::clamp(static_cast<int>(Sdk::BehaviourNumber(SECTION, "stars", 5)), 1, 5);
    Sdk::After(Sdk::BehaviourNumber(SECTION, "answerSeconds", 2.0), [number, submit, stars] {
        if (S().cardNumber == number) FinishCard({.submitted = submit, .stars = stars});
    });
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
    for (const auto& c : CODES)
        if (c.code == code) return c.name;
    return "InternalError";
}

bool ParseReviewErrorCode(const std::string& name, ReviewErrorCode& out) {
    for (const auto& c : CODES)
        if (name == c.name) {
            out = c.code;
            return true;
        }
    return false;
}

ReviewOperation<ReviewInfo> ReviewManager::RequestReviewFlow() {
    auto future = Sdk::Future<ReviewInfo>::Make();
    // Read at the call, not when the timer fires, so the outcome is fixed from the start.
    const ReviewErrorCode error = BehaviourCode("requestError");
    Sdk::After(Sdk::BehaviourNumber(SECTION, "requestSeconds", 0.3), [future, error] {
        Log::Info(std::string("[Review] RequestReviewFlow: ") + ToString(error));
        if (error != ReviewErrorCode::NoError) {
            future.Complete({}, static_cast<int>(error));
            return;
        }
        // Counts from 1, because 0 marks an invalid ReviewInfo.
        const uint64_t id = ++S().lastInfo;
        S().unusedInfos.insert(id);
        future.Complete(ReviewInfo(id));
    });
    return ReviewOperation<ReviewInfo>(future);
}

ReviewOperation<VoidResult> ReviewManager::LaunchReviewFlow(const ReviewInfo& reviewInfo) {
    auto future = Sdk::Future<VoidResult>::Make();
    // A forced error skips the lookup below and leaves the info unused. Otherwise the info is used
    // up at the call, not after the delay, so a second launch with it fails even while the first
    // is pending. A default ReviewInfo has id 0, which is never handed out, and fails the same
    // way.
    ReviewErrorCode error = BehaviourCode("launchError");
    // A review info is good for one launch.
    if (error == ReviewErrorCode::NoError && S().unusedInfos.erase(reviewInfo.id()) == 0) error = ReviewErrorCode::ErrorLaunchingFlow;
    const bool card = CardShownByBehaviour();
    Sdk::After(Sdk::BehaviourNumber(SECTION, "launchSeconds", 0.2), [future, error, card] {
        if (error != ReviewErrorCode::NoError) {
            Log::Info(std::string("[Review] LaunchReviewFlow: ") + ToString(error));
            future.Complete({}, static_cast<int>(error));
        } else if (card && !S().card) {
            // Whether a card is already up is checked after the delay, since another launch may
            // have shown one meanwhile. In that case this launch ends without error, just as when
            // no card is due.
            ShowCard(future);
        } else {
            Log::Info("[Review] LaunchReviewFlow: no review card this time");
            future.Complete({});
        }
    });
    return ReviewOperation<VoidResult>(future);
}

void ReviewManager::SetCardTexts(std::function<CardTexts()> provider) { S().texts = std::move(provider); }

bool ReviewManager::IsCardShown() { return static_cast<bool>(S().card); }

// Goes straight to FinishCard, past the card's own buttons, so no star needs to be chosen first.
void ReviewManager::SubmitCard(int stars) { FinishCard({.submitted = true, .stars = std::clamp(stars, 1, 5)}); }

void ReviewManager::DismissCard() { FinishCard({}); }

void ReviewManager::ResetStandIn() {
    Service& s = S();
    // Has to come before the reset, which clears the reference to the card.
    if (GameObject* card = s.card.Get()) World::Get().Destroy(*card);
    s = Service{};
}

}  // namespace Engine::Review
