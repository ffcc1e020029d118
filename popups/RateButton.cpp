/*
 * Turns a click on the wired button into a request for the rating flow, or a logged warning when
 * no flow object exists.
 */
#include "popups/RateButton.h"

#include "ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "popups/RateNativo.h"

namespace Quillfen {

RateButton::RateButton(Engine::Button* button) : _button(button) {}

void RateButton::Awake() {
    if (Engine::Button* button = _button.Get()) button->onClick.Subscribe(*this, [this] { ClickRate(); });
}

void RateButton::ClickRate() {
    // Comes before Rate(), so the mark is set by the time the flow takes the player out of the
    // app.
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
    if (RateNativo* rate = RateNativo::Instance.Get()) rate->Rate();
    else Engine::Log::Warning("[RateButton] no RateNativo: the rating flow cannot start");
}

}  // namespace Quillfen
