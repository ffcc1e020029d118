#pragma once
// Stand-in for the mobile user-consent service: consent information updated with request
// parameters, the privacy-options requirement, the consent status, whether ads may be
// requested, and a consent form that is loaded and then shown with a dismissal callback.
// Every answer arrives on a later frame, on the main thread; errors carry a code and a message.
//
// The user's decision is kept in the app's key-value store, so a later run that finds it does
// not ask again. The form is a real dialog over the game (accept, or manage options and
// confirm); with nobody to answer (a headless run without the bot) it answers by itself.
//
// Behaviour ("consent" section of --sdk):
//   "required" (bool, false)               consent must be asked for (no decision stored yet)
//   "privacyOptionsRequired" (bool, false) a privacy-options entry point is required
//   "updateError" (int, 0), "updateErrorMessage"   the update answers with this error
//   "updateNever" (bool, false)            the update never answers
//   "formError" (int, 0), "formErrorMessage"       loading the form fails
//   "dismissError" (int, 0), "dismissErrorMessage" dismissing the form reports this error
//   "adsAllowed" (bool, true)              false: ads may not be requested whatever the user says
//   "updateSeconds", "formSeconds" (0.1)   latency of the two answers (real seconds)
//   "answer" ("auto"): "accept", "manage" (options, then confirm), or "person" (wait for a tap);
//                      "auto" answers "accept" in headless runs without the bot, else waits
//   "answerSeconds" (2)                    how long a form answering by itself takes
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Consent {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
const char* ToString(ConsentStatus status);
const char* ToString(PrivacyOptionsRequirementStatus status);

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};
// Absent on success.
using Error = std::optional<FormError>;

struct ConsentRequestParameters {
    // The user is treated as under the age of consent.
    bool TagForUnderAgeOfConsent = false;
};

class ConsentInformation {
public:
    static void Update(const ConsentRequestParameters& request, std::function<void(Error)> onUpdated);
    static ConsentStatus GetConsentStatus();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    static bool CanRequestAds();
    // The last answer chose personalised ads (false until someone accepted them).
    static bool PersonalizedAds();
    // Forgets the stored decision and the last update.
    static void Reset();
};

class ConsentForm {
public:
    enum class Choice { Accept, Manage, ConfirmChoices };

    static void Load(std::function<void(std::shared_ptr<ConsentForm>, Error)> onLoaded);
    // Shows the dialog; `onDismissed` runs once the user has answered (on a later frame).
    void Show(std::function<void(Error)> onDismissed);
    bool IsShowing() const;

    // The form on screen now, if any (the dialog's buttons and tests answer through it).
    static std::shared_ptr<ConsentForm> Showing();
    // Answers as the buttons do: Accept and ConfirmChoices dismiss, Manage opens the options.
    void Answer(Choice choice);

    struct Impl;
    explicit ConsentForm(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}

private:
    std::shared_ptr<Impl> _impl;
};

// Names of the dialog's buttons, for people's stand-ins (the bot).
inline constexpr const char* ACCEPT_BUTTON = "ConsentAccept";
inline constexpr const char* MANAGE_BUTTON = "ConsentManage";
inline constexpr const char* CONFIRM_BUTTON = "ConsentConfirm";

void ResetStandIn();

}  // namespace Engine::Consent
