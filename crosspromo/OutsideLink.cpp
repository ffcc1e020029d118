/*
 * Holds a link back until the age gate reports an adult, then opens the page and runs the caller's
 * callback. One shared record remembers the gate and the subscription, so at most one link waits
 * at a time across all callers.
 */
#include "crosspromo/OutsideLink.h"

#include "crosspromo/Utilities.h"
#include "parental/AgeVerification.h"
#include "parental/OutsidePage.h"
#include "platform/core/Log.h"
#include "popups/Popup.h"

namespace Quillfen::CrossPromo {

namespace {
// The link waiting behind the gate, if any.
struct Waiting {
    Engine::Ref<AgeVerification> gate;
    Engine::SubscriptionId id = 0;
};
Waiting& Pending() {
    static Waiting w;
    return w;
}
void ForgetPending() {
    Waiting& w = Pending();
    if (AgeVerification* gate = w.gate.Get()) gate->OnOverAge.Unsubscribe(w.id);
    w = Waiting{};
}
}  // namespace

void OpenOutsideLink(const std::string& url, std::function<void()> afterOpening) {
    if (!Utilities::IsOpenableURL(url)) {
        Engine::Log::Warning("[QFN-CrossPromo] refused to open a link that is not a web or store page");
        return;
    }
    AgeVerification* gate = AgeVerification::Instance.Get();
    if (!gate || !gate->popup()) {
        Engine::Log::Warning("[QFN-CrossPromo] no age gate on this screen; the link stays closed");
        return;
    }
    // Drops the earlier request before subscribing again; otherwise one answer at the gate would
    // open both pages.
    ForgetPending();
    Pending().gate = gate;
    Pending().id = gate->OnOverAge.Subscribe(*gate, [url, afterOpening = std::move(afterOpening)] {
        ForgetPending();
        OpenOutsidePage(url);
        if (afterOpening) afterOpening();
    });
    gate->popup()->Open();
}

}  // namespace Quillfen::CrossPromo
