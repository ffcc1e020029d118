/*
 * Wires the buttons and the open event of a remotely configured popup and keeps a stored flag that
 * ends its offers for good. Rate and Decline finish in the same steps: save the flag, drop the
 * game-moment subscriptions, close the popup. A close button only closes, so the subscriptions
 * stay.
 */
#include "popups/RatePopup.h"

#include "ads/AdsManager.h"
#include "analytics/EventManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "popups/Popup.h"
#include "popups/RateNativo.h"

using namespace Engine;

namespace Quillfen {

RatePopup::RatePopup(Setup setup, Buttons buttons)
    : RemoteConfigPopup(std::move(setup)), rateButton(buttons.rateButton), notShowAgainButton(buttons.notShowAgainButton) {
    for (Button* b : buttons.closeButtons) closeButtons.emplace_back(b);
}

bool RatePopup::IsShown() { return PlayerPrefs::GetInt(PP_RateShown) == 1; }

void RatePopup::Awake() {
    if (Button* b = rateButton.Get()) b->onClick.Subscribe(*this, [this] { Rate(); });
    if (Button* b = notShowAgainButton.Get()) b->onClick.Subscribe(*this, [this] { Decline(); });
    for (auto& ref : closeButtons)
        if (Button* b = ref.Get())
            b->onClick.Subscribe(*this, [this] {
                if (Popup* p = popup()) p->Close();
            });
}

void RatePopup::Start() {
    // Once rated or declined for good it never registers, so no moment offers it again.
    if (!IsShown()) RemoteConfigPopup::Start();
}

void RatePopup::OnEnable() {
    // The zero check keeps a repeated enable from subscribing twice, which would send the event
    // twice for one opening.
    if (Popup* p = popup(); p && _openSubscription == 0) _openSubscription = p->OnOpen.Subscribe(*this, [this] { SendEventOpen(); });
}

void RatePopup::OnDisable() {
    if (Popup* p = popup()) p->OnOpen.Unsubscribe(_openSubscription);
    _openSubscription = 0;
}

void RatePopup::SendEventOpen() {
    if (auto* events = EventManager::Instance.Get()) events->Send("popup_rate_shown");
}

void RatePopup::Decline() {
    PlayerPrefs::SetInt(PP_RateShown, 1);
    PlayerPrefs::Save();
    // Start alone reads the flag, so this run's subscriptions have to go here, or a later game
    // moment could offer the popup again.
    UnsubscribeToEvents();
    if (Popup* p = popup()) p->Close();
}

void RatePopup::Rate() {
    if (auto* events = EventManager::Instance.Get()) events->Send("manual_rate", "rate_source", "pop_up");
    if (auto* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
    if (auto* rate = RateNativo::Instance.Get())
        rate->Rate();
    else
        Log::Error("[RatePopup] no RateNativo in the running scenes");
    // Reached without a RateNativo too, so a press on the rate button ends the offers either way.
    Decline();
}

}  // namespace Quillfen
