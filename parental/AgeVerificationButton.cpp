/*
 * Puts an action behind the age gate: a click parks Continue on the gate's OnOverAge and opens its
 * popup, and a correct answer then raises onClickAfterAgeVerification.
 */
#include "parental/AgeVerificationButton.h"

#include "parental/AgeVerification.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "popups/Popup.h"

namespace Quillfen {

void AgeVerificationButton::Start() {
    if (button) button->onClick.Subscribe(*this, [this] { Click(); });
}

void AgeVerificationButton::Click() {
    AgeVerification* gate = AgeVerification::Instance.Get();
    // Without a gate or its popup nobody could be asked, so the click ends here and the action
    // does not run.
    if (!gate || !gate->popup()) {
        Engine::Log::Warning("[AgeVerificationButton] no age gate in the scene; the action stays locked");
        return;
    }
    // A second click while the gate is open still runs the action once.
    Unsubscribe();
    _continuation = gate->OnOverAge.Subscribe(*this, [this] { Continue(); });
    gate->popup()->Open();
}

void AgeVerificationButton::Continue() {
    Unsubscribe();
    onClickAfterAgeVerification.Invoke();
}

// Resetting the id to 0 lets Click, Continue and OnDisable all call this in any order.
void AgeVerificationButton::Unsubscribe() {
    if (AgeVerification* gate = AgeVerification::Instance.Get()) gate->OnOverAge.Unsubscribe(_continuation);
    _continuation = 0;
}

void AgeVerificationButton::OnDisable() { Unsubscribe(); }

}  // namespace Quillfen
