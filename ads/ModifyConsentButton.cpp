/*
 * Keeps the consent button hidden until the manager reports that the form can be modified, either
 * by its answer at start or by a later event; a click opens the form.
 */
#include "ads/ModifyConsentButton.h"

#include "ads/AdsManager.h"

namespace Quillfen {

void ModifyConsentButton::Start() {
    AdsManager* ads = AdsManager::Instance.Get();
    // Asked first, because the event may have fired before this component started.
    if (ads && ads->IsConsentFormModificationEnabled()) {
        OnConsentFormModificationEnabled();
        return;
    }
    if (_buttonObject) _buttonObject->SetActive(false);
    if (ads) _subscription = ads->OnConsentFormModificationEnabled.Subscribe(*this, [this] { OnConsentFormModificationEnabled(); });
}

void ModifyConsentButton::OnConsentFormModificationEnabled() {
    if (_buttonObject) _buttonObject->SetActive(true);
    // The id is 0 when Start calls this directly, so there is nothing to drop.
    if (AdsManager* ads = AdsManager::Instance.Get(); ads && _subscription != 0) ads->OnConsentFormModificationEnabled.Unsubscribe(_subscription);
    _subscription = 0;
}

void ModifyConsentButton::OnDestroy() {
    if (AdsManager* ads = AdsManager::Instance.Get(); ads && _subscription != 0) ads->OnConsentFormModificationEnabled.Unsubscribe(_subscription);
    _subscription = 0;
}

void ModifyConsentButton::ButtonClick() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowConsentForm();
}

}  // namespace Quillfen
