// The consent step of the start-up: the consent information is updated, the consent form is
// loaded and, when consent is still needed, shown (at once, or in manual mode once the game
// allows it). Ads start once the user has answered and the service allows ads. Every answer
// of the consent service arrives on a later frame; answers for a destroyed manager are dropped.
#include "ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/consent/Consent.h"

namespace Quillfen {

using Engine::Consent::ConsentForm;
using Engine::Consent::ConsentInformation;
using Engine::Consent::ConsentStatus;
using Engine::Consent::PrivacyOptionsRequirementStatus;
using FormErrorOrNone = std::optional<Engine::Consent::FormError>;

namespace {
// The consent service's code for a publisher set-up it cannot work with.
constexpr int PUBLISHERS_MISCONFIG = 3;
}  // namespace

// The running flag set here stays up until CompleteConsentProcess or ConsentStepFailed clears it.
// That includes the time a loaded form is held in manual mode, so another start is ignored then
// too.
void AdsManager::UpdateConsentInformation() {
    if (m_consentStepRunning) return;  // a start while the service is still answering waits for that answer
    m_consentStepRunning = true;
    Engine::Consent::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = m_settings.m_tagForChildDirectedTreatment;
    Engine::Ref<AdsManager> self(this);
    ConsentInformation::Update(request, [self](FormErrorOrNone error) {
        if (AdsManager* m = self.Get()) m->OnConsentInfoUpdated(error);
    });
}

// Code 3 goes straight to completion without loading a form. Any other code, say 2, fails the
// step.
void AdsManager::OnConsentInfoUpdated(const FormErrorOrNone& error) {
    if (error) {
        if (error->ErrorCode == PUBLISHERS_MISCONFIG) {
            Log("Error " + std::to_string(error->ErrorCode) + ": Publishers misconfig. Initialize Ad System", AdFormat::NONE);
            CompleteConsentProcess();
            return;
        }
        Log("Error " + std::to_string(error->ErrorCode) + ": Unkown", AdFormat::NONE);
        ConsentStepFailed();
        return;
    }
    Log("Consent info updated", AdFormat::NONE);
    const PrivacyOptionsRequirementStatus privacy = ConsentInformation::GetPrivacyOptionsRequirementStatus();
    Log(std::string("PrivacyOptionsRequirementStatus: ") + Engine::Consent::ToString(privacy), AdFormat::NONE);
    // This must be settled before the load below, because OnConsentFormLoaded reads it. It is only
    // raised here: an answer other than Required leaves an earlier true in place.
    if (privacy == PrivacyOptionsRequirementStatus::Required) m_userUnderGDPR = true;
    Engine::Ref<AdsManager> self(this);
    ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, FormErrorOrNone loadError) {
        if (AdsManager* m = self.Get()) m->OnConsentFormLoaded(std::move(form), loadError);
    });
}

// The consent status decides the outcome, not the load error, which is only logged. With
// NotRequired or Obtained, a missing form therefore does no harm.
void AdsManager::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, const FormErrorOrNone& error) {
    // This runs ahead of the status check, so listeners also hear of it when consent was obtained
    // earlier and no form will be shown.
    if (m_userUnderGDPR) {
        m_isConsentFormModificationEnabled = true;
        if (OnConsentFormModificationEnabled.HasSubscribers()) OnConsentFormModificationEnabled.Invoke();
    }
    LogFormError(error);
    const ConsentStatus status = ConsentInformation::GetConsentStatus();
    Engine::Log::Info(std::string("[AdsManager] ConsentStatus = ") + Engine::Consent::ToString(status));
    if (status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained) {
        EndConsentProcess();
        return;
    }
    m_consentForm = std::move(form);
    if (!m_consentForm) {
        // Consent is needed and there is no form to ask with: nothing can settle it this time.
        Log("No consent form to show while consent is required", AdFormat::NONE);
        ConsentStepFailed();
        return;
    }
    // With manual mode on and no permission yet, the form stays in m_consentForm and the step
    // stays open until ShowConsentFormToInitialize. If the game gave permission before the form
    // arrived, the form is shown here.
    if (!m_settings.m_manualConsentShow || m_allowToShowConsentForm) ShowHeldConsentForm();
}

// Both the load answer and the game's permission lead here, in either order. The first check
// covers a permission that comes before the form, the second a repeated call while the form is on
// screen.
void AdsManager::ShowHeldConsentForm() {
    if (!m_consentForm || m_consentForm->IsShowing()) return;
    Engine::Ref<AdsManager> self(this);
    m_consentForm->Show([self](FormErrorOrNone error) {
        if (AdsManager* m = self.Get()) m->OnConsentFormDismissed(error);
    });
}

void AdsManager::OnConsentFormDismissed(const FormErrorOrNone& error) {
    m_consentForm.reset();
    if (error) {
        LogFormError(error);
        ConsentStepFailed();
        return;
    }
    EndConsentProcess();
}

// Reached when no form is needed and after a form closes without error. Closing the form is not
// enough: the service must also report that ads may be requested.
void AdsManager::EndConsentProcess() {
    if (ConsentInformation::CanRequestAds()) {
        Log("Can request Ads", AdFormat::NONE);
        CompleteConsentProcess();
    } else {
        Log("Cannot request Ads", AdFormat::NONE);
        ConsentStepFailed();
    }
}

void AdsManager::ConsentStepFailed() {
    // Cleared before the failure is reported, so a start made from within that call is not turned
    // away.
    m_consentStepRunning = false;
    InitializationFail();
}

// Completion takes effect once. A later pass only lowers the running flag, because the completed
// flag is already set. That flag goes up before the event, so handlers already see the step as
// done, and the list is emptied afterwards.
void AdsManager::CompleteConsentProcess() {
    m_consentStepRunning = false;
    if (m_isConsentProcessCompleted) return;
    m_isConsentProcessCompleted = true;
    if (OnConsentProcessCompleted.HasSubscribers()) OnConsentProcessCompleted.Invoke();
    OnConsentProcessCompleted.Clear();
}

void AdsManager::LogFormError(const FormErrorOrNone& error) {
    if (!error) return;
    Log("Error loading consent form. Error code: " + std::to_string(error->ErrorCode) + ". Error msg:" + error->Message, AdFormat::NONE);
}

void AdsManager::ShowConsentFormToInitialize() {
    Engine::Log::Info("[AdsManager] Manual Consent Initialization");
    m_allowToShowConsentForm = true;
    ShowHeldConsentForm();
}

// Separate from the start-up step: it loads a fresh form whatever the consent status is and
// touches neither the held form nor the step's flags. Errors are only logged.
void AdsManager::ShowConsentForm() {
    Engine::Ref<AdsManager> self(this);
    ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, FormErrorOrNone error) {
        AdsManager* m = self.Get();
        if (!m) return;
        m->LogFormError(error);
        if (!form) return;
        form->Show([self](FormErrorOrNone dismissError) {
            if (AdsManager* later = self.Get()) later->LogFormError(dismissError);
        });
    });
}

Engine::Sequence AdsManager::WaitConsentFormCompleteOrFail(float waitSecondsInterval, float secondsTimeOut) {
    return WaitConsentLoop(waitSecondsInterval, secondsTimeOut);
}

// Polls until the manager is gone, consent is complete, initialization is no longer pending or the
// time is up; the caller must read the state to learn which. A timeout of 0 or less means no
// limit. The limit is tested only between waits: with an interval of 3 s and a timeout of 5 s, the
// checks fall at about 0, 3 and 6 s, so it ends near 6 s.
Engine::Sequence AdsManager::WaitConsentLoop(float waitSecondsInterval, float secondsTimeOut) {
    Engine::Ref<AdsManager> self(this);
    const double start = Engine::Time::realtimeSinceStartup();
    for (;;) {
        // The manager can be destroyed during a wait, so the reference is tested first on each
        // round, and members are read through it.
        if (!self || self->m_isConsentProcessCompleted || self->initializationStatus() != InitializationStatus::PENDING) co_return;
        if (secondsTimeOut > 0 && Engine::Time::realtimeSinceStartup() - start > secondsTimeOut) co_return;
        co_await Engine::WaitForSecondsRealtime(waitSecondsInterval);
    }
}

}  // namespace Quillfen
