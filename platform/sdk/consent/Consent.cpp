/*
 * Plays a consent service from the "consent" settings: an update sets the status, a form asks the
 * user, and the answer goes to PlayerPrefs, where later updates find it. Update, Load and the
 * dismissal callback answer through Sdk::After, not inside the call. One State is shared by the
 * whole process and holds the form on screen, so a second form is refused until the first is
 * answered. The dialog's buttons and the self-answering timer both end in ConsentForm::Answer,
 * which closes the dialog and then stores the decision.
 */
#include "platform/sdk/consent/Consent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/consent/ConsentDialog.h"

namespace Engine::Consent {

namespace {

constexpr const char* SECTION = "consent";
// Where the service keeps the user's decision between runs.
constexpr const char* PP_DECISION = "ConsentService.decision";
constexpr const char* PP_PERSONALIZED = "ConsentService.personalized";
// Error code of an operation the service cannot do now (a second form while one shows).
constexpr int INVALID_OPERATION = 3;

struct State {
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    // The form on screen; held here so that it lives until it is answered.
    std::shared_ptr<ConsentForm::Impl> showing;
};
State& S() {
    static State s;
    return s;
}

// Zero stands for no error, and a value that is not finite reads as zero too; it must not reach
// the cast, because converting NaN or infinity to int is undefined.
int Code(const char* key) {
    double v = Sdk::BehaviourNumber(SECTION, key, 0);
    return std::isfinite(v) ? static_cast<int>(v) : 0;
}
Error ErrorFrom(const char* codeKey, const char* messageKey, const char* fallbackMessage) {
    int code = Code(codeKey);
    if (code == 0) return std::nullopt;
    return FormError{code, Sdk::BehaviourText(SECTION, messageKey, fallbackMessage)};
}
// A negative or non-finite delay gives way to the caller's fallback, so -1 for "updateSeconds"
// waits 0.1 seconds.
double Seconds(const char* key, double fallback) {
    double v = Sdk::BehaviourNumber(SECTION, key, fallback);
    return std::isfinite(v) && v >= 0 ? v : fallback;
}
bool DecisionStored() { return PlayerPrefs::GetInt(PP_DECISION, 0) == 1; }

}  // namespace

// What several ConsentForm handles share: those made by Showing or inside the callbacks act on the
// same Impl, so an answer through one is seen by the others.
struct ConsentForm::Impl {
    std::function<void(Error)> onDismissed;
    Ref<GameObject> dialog;
    bool showing = false;
};

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

const char* ToString(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::Unknown: return "Unknown";
        case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required: return "Required";
    }
    return "Unknown";
}

void ConsentInformation::Update(const ConsentRequestParameters& request, std::function<void(Error)> onUpdated) {
    Log::Info(std::string("[Consent] updating consent information (under age of consent: ") +
              (request.TagForUnderAgeOfConsent ? "true" : "false") + ")");
    if (Sdk::BehaviourFlag(SECTION, "updateNever", false)) return;  // the service never answers
    // The error is fixed when the update starts, while the flags below are read when the answer
    // arrives. With an error both statuses keep their old values.
    Error error = ErrorFrom("updateError", "updateErrorMessage", "Consent information could not be updated");
    Sdk::After(Seconds("updateSeconds", 0.1), [error, onUpdated = std::move(onUpdated)] {
        if (!error) {
            State& s = S();
            s.privacy = Sdk::BehaviourFlag(SECTION, "privacyOptionsRequired", false) ? PrivacyOptionsRequirementStatus::Required
                                                                                     : PrivacyOptionsRequirementStatus::NotRequired;
            // The stored decision is looked at first, so "required" matters only while none is
            // stored.
            if (DecisionStored())
                s.status = ConsentStatus::Obtained;
            else
                s.status = Sdk::BehaviourFlag(SECTION, "required", false) ? ConsentStatus::Required : ConsentStatus::NotRequired;
        }
        if (onUpdated) onUpdated(error);
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() { return S().status; }
PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() { return S().privacy; }

bool ConsentInformation::CanRequestAds() {
    const ConsentStatus status = S().status;
    // Unknown and Required both refuse. Obtained counts as decided whether the user accepted all
    // or only confirmed choices; PersonalizedAds tells the two apart.
    const bool decided = status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained;
    return decided && Sdk::BehaviourFlag(SECTION, "adsAllowed", true);
}

bool ConsentInformation::PersonalizedAds() { return PlayerPrefs::GetInt(PP_PERSONALIZED, 0) == 1; }

// A form on screen stays up, and answering it afterwards can store a decision again.
void ConsentInformation::Reset() {
    PlayerPrefs::DeleteKey(PP_DECISION);
    PlayerPrefs::DeleteKey(PP_PERSONALIZED);
    PlayerPrefs::Save();
    S().status = ConsentStatus::Unknown;
    S().privacy = PrivacyOptionsRequirementStatus::Unknown;
}

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, Error)> onLoaded) {
    Error error = ErrorFrom("formError", "formErrorMessage", "The consent form could not be loaded");
    Sdk::After(Seconds("formSeconds", 0.1), [error, onLoaded = std::move(onLoaded)] {
        std::shared_ptr<ConsentForm> form;
        // The callback gets either a form or an error; with an error the pointer stays null.
        if (!error) form = std::make_shared<ConsentForm>(std::make_shared<Impl>());
        if (onLoaded) onLoaded(form, error);
    });
}

bool ConsentForm::IsShowing() const { return _impl->showing; }

std::shared_ptr<ConsentForm> ConsentForm::Showing() {
    auto impl = S().showing;
    if (!impl || !impl->showing) return nullptr;
    // A new handle on the same Impl, so two calls give different pointers for one form; compare
    // forms by what they do, not by address.
    return std::make_shared<ConsentForm>(impl);
}

void ConsentForm::Show(std::function<void(Error)> onDismissed) {
    // The first test catches this form, the second another form on screen. The refusal also goes
    // through After, so callers see it arrive the same way as a real dismissal.
    if (_impl->showing || S().showing) {
        Sdk::After(0, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(FormError{INVALID_OPERATION, "A consent form is already showing"});
        });
        return;
    }
    _impl->showing = true;
    _impl->onDismissed = std::move(onDismissed);
    S().showing = _impl;
    // The buttons and the timer hold the form weakly: they do not keep it alive, and once it is
    // gone their calls do nothing.
    std::weak_ptr<Impl> weak = _impl;
    _impl->dialog = ConsentDialog::Build([weak](Choice choice) {
        if (auto impl = weak.lock()) ConsentForm(impl).Answer(choice);
    });
    Log::Info("[Consent] consent form shown");

    std::string answer = Sdk::BehaviourText(SECTION, "answer", "auto");
    const LaunchOptions& launch = LaunchOptions::Current();
    if (answer == "auto") answer = launch.headless && !launch.autoplay ? "accept" : "person";
    // Anything but the two automatic answers leaves the dialog waiting for a tap, a misspelt
    // setting included.
    if (answer != "accept" && answer != "manage") {
        if (answer != "person") Log::Warning("[Consent] unknown answer '" + answer + "' in the SDK settings; waiting for a person");
        return;
    }
    Sdk::After(Seconds("answerSeconds", 2), [weak, answer] {
        auto impl = weak.lock();
        // Someone may have answered during the wait, or ResetStandIn may have taken the form down.
        if (!impl || !impl->showing) return;
        ConsentForm form(impl);
        if (answer == "accept") {
            form.Answer(Choice::Accept);
            return;
        }
        form.Answer(Choice::Manage);
        // The options page stays up for half a second before it is confirmed. If the form was
        // answered meanwhile, Answer finds it not showing and returns.
        Sdk::After(0.5, [weak] {
            if (auto later = weak.lock()) ConsentForm(later).Answer(Choice::ConfirmChoices);
        });
    });
}

void ConsentForm::Answer(Choice choice) {
    // A repeated answer, such as a quick double tap, stops here, so one showing is not dismissed
    // twice.
    if (!_impl->showing) return;
    if (choice == Choice::Manage) {
        if (_impl->dialog) ConsentDialog::ShowOptions(*_impl->dialog);
        return;
    }
    // The flag and the shared slot are cleared before the callback is scheduled, so the callback
    // may show another form at once.
    _impl->showing = false;
    if (S().showing == _impl) S().showing.reset();
    if (_impl->dialog) World::Get().Destroy(*_impl->dialog);
    _impl->dialog = {};
    // Manage has already returned, so the only other choice here is ConfirmChoices.
    const bool personalized = choice == Choice::Accept;
    Log::Info(std::string("[Consent] the user ") + (personalized ? "accepted all" : "confirmed choices without personalised ads"));
    Error error = ErrorFrom("dismissError", "dismissErrorMessage", "The consent form could not be dismissed");
    // Holds the form strongly: the shared slot has let go of it and the caller may have too, yet
    // the callback must still run. With a dismissal error nothing is stored and the status stays,
    // although the dialog is already gone.
    Sdk::After(0, [impl = _impl, error, personalized] {
        if (!error) {
            PlayerPrefs::SetInt(PP_DECISION, 1);
            PlayerPrefs::SetInt(PP_PERSONALIZED, personalized ? 1 : 0);
            PlayerPrefs::Save();
            S().status = ConsentStatus::Obtained;
        }
        // Taken out before the call, so a callback that shows this same form again can set a new
        // one without it being cleared afterwards.
        auto callback = std::move(impl->onDismissed);
        impl->onDismissed = nullptr;
        if (callback) callback(error);
    });
}

// Takes a form down without running its dismissal callback; clearing its flag makes a pending
// automatic answer do nothing. The decision in PlayerPrefs stays, so the next successful update
// still gives Obtained.
void ResetStandIn() {
    State& s = S();
    if (s.showing) {
        s.showing->showing = false;
        if (s.showing->dialog) World::Get().Destroy(*s.showing->dialog);
    }
    s = State{};
}

}  // namespace Engine::Consent
