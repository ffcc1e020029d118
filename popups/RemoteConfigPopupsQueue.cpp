// The remote popups manager at a game moment: the popups found there, the queue that shows them
// one after another, forced opens, and the interstitial held back until the queue has ended.
#include <algorithm>

#include "ads/AdsManager.h"
#include "analytics/EventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "popups/Popup.h"
#include "popups/RemoteConfigPopup.h"
#include "popups/RemoteConfigPopupsManager.h"

using namespace Engine;

namespace Quillfen {

namespace {
bool Going(const Component& c) { return c.gameObject().IsDestroying(); }
}  // namespace

void RemoteConfigPopupsManager::InvokeGameMoment(GameMoment moment) {
    Log::Info(std::string("[RemoteConfigPopupsManager.InvokeGameMoment] ") + ToString(moment) + "; session " + std::to_string(_sessionCount) +
              ", " + std::to_string(static_cast<int>(sessionTotalSeconds())) + " s played, " + std::to_string(_gamesPlayedCount) + " games");
    _lastMoment = moment;
    const int m = static_cast<int>(moment);
    if (m >= 0 && m < GAME_MOMENT_COUNT) {
        // A handler may withdraw popups while the moment runs.
        const std::vector<MomentHandler> handlers = OnMoment[static_cast<size_t>(m)];
        for (const MomentHandler& h : handlers) h.handler(moment);
    }
    const size_t pending = popupsReadyToShow.size();
    MoveFoundPopupsToQueue();
    if (pending == 0 && _autoOpenConditionMetPopups) AdvanceQueue();
}

// Ordered by priority, highest first; of two with the same priority only the first found stays.
void RemoteConfigPopupsManager::AddToConditionMetSet(RemoteConfigPopup& popup) {
    auto at = popupsConditionMet.begin();
    for (; at != popupsConditionMet.end(); ++at) {
        const RemoteConfigPopup* other = at->Get();
        if (!other) continue;
        if (other->priority() == popup.priority()) return;
        if (other->priority() < popup.priority()) break;
    }
    popupsConditionMet.insert(at, Ref<RemoteConfigPopup>(&popup));
}

void RemoteConfigPopupsManager::MoveFoundPopupsToQueue() {
    if (popupsReadyToShow.empty()) {
        for (auto& found : popupsConditionMet) popupsReadyToShow.push_back({found, _lastMoment});
    } else if (!popupsConditionMet.empty()) {
        Log::Warning("[RemoteConfigPopupsManager]Two GameMoments overlapped! Previous GameMoment popups are still opened. Adding new popups to queue.");
        for (auto& found : popupsConditionMet) {
            bool waiting = std::any_of(popupsReadyToShow.begin(), popupsReadyToShow.end(), [&](const Waiting& w) { return w.popup == found; });
            if (!waiting) popupsReadyToShow.push_back({found, _lastMoment});
        }
    }
    popupsConditionMet.clear();
}

void RemoteConfigPopupsManager::ReleaseQueuePopup() {
    if (_queueCloseSubscription != 0)
        if (Popup* p = _queuePopup.Get()) p->OnClose.Unsubscribe(_queueCloseSubscription);
    _queueCloseSubscription = 0;
    _queuePopup.Reset();
}

void RemoteConfigPopupsManager::AdvanceQueue() {
    ReleaseQueuePopup();
    while (!popupsReadyToShow.empty()) {
        Waiting next = popupsReadyToShow.front();
        popupsReadyToShow.erase(popupsReadyToShow.begin());
        RemoteConfigPopup* remote = next.popup.Get();
        Popup* popup = remote ? remote->popup() : nullptr;
        // One that went (or is going) with its scene is passed over.
        if (!remote || !popup || Going(*remote) || Going(*popup)) continue;
        _currentOpenPopup = remote;
        if (_settings._sendEvents)
            if (auto* events = EventManager::Instance.Get())
                events->Send(_eventName, {EventManager::Parameter(_popupIdParamName, remote->popupName()),
                                          EventManager::Parameter(_popupMomentParamName, ToString(next.moment))});
        _queuePopup = popup;
        _queueCloseSubscription = popup->OnClose.Subscribe(*this, [this] { AdvanceQueue(); });
        popup->Open();
        if (!_settings.enqueuePopups) popupsReadyToShow.clear();
        return;
    }
    RaisePopupQueueEnded();
}

void RemoteConfigPopupsManager::RaisePopupQueueEnded() {
    std::vector<std::function<void()>> handlers = std::move(popupQueueEnded);
    popupQueueEnded.clear();
    for (auto& h : handlers) h();
}

// A popup destroyed while open never closes: its going counts as its close, or the queue (and an
// interstitial held behind it) would wait for the rest of the run.
void RemoteConfigPopupsManager::Update() {
    if (_queueCloseSubscription != 0 && !_queuePopup) {
        Log::Info("[RemoteConfigPopupsManager] the open popup went with its scene; the queue goes on");
        AdvanceQueue();
    }
}

void RemoteConfigPopupsManager::SetAutoOpenConditionMetPopups(bool setAuto) {
    _autoOpenConditionMetPopups = setAuto;
    if (setAuto) AdvanceQueue();
}

void RemoteConfigPopupsManager::ForceOpenPopupWithId(const std::string& popupName) {
    const std::string line = "[RemoteConfigPopupsManager.ForceOpenPOpupWithId] Popup with id '" + popupName;
    for (const Registration& r : popupDic) {
        if (r.id != popupName) continue;
        Popup* popup = r.popup ? r.popup->popup() : nullptr;
        if (!popup) break;
        if (popup->isOpen()) {
            Log::Error(line + "' is already open.");
            return;
        }
        popup->Open();
        return;
    }
    Log::Error(line + "' not found.");
}

// ---- the interstitial held back ----

void RemoteConfigPopupsManager::BeforeInterstitial(std::function<void()> callbackOnClose) {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads || !ads->WillInterstitialBeShown()) {
        if (callbackOnClose) callbackOnClose();
        return;
    }
    _showInterstitialOnClose = true;
    interstitialClosedCallback.clear();
    if (callbackOnClose) interstitialClosedCallback.push_back(std::move(callbackOnClose));
    popupQueueEnded.clear();
    popupQueueEnded.push_back([this] { InterstitialStep(); });
    InvokeGameMoment(GameMoment::before_ad);
}

void RemoteConfigPopupsManager::InterstitialStep() {
    if (!_showInterstitialOnClose) return;
    _showInterstitialOnClose = false;
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) {
        AfterHeldInterstitial();
        return;
    }
    _heldInterstitialSubscription = ads->OnInterstitialClosed.Subscribe(*this, [this] { AfterHeldInterstitial(); });
    ads->ShowInterstitialAd();
    // While the popups were up the ad may have gone, or its pause not passed: a show that does not
    // start raises no close, and the caller must not wait for one.
    if (!ads->IsInterstitialShowing()) {
        Log::Warning("[RemoteConfigPopupsManager.BeforeInterstitial] the interstitial did not show; going on without it");
        AfterHeldInterstitial();
        return;
    }
    StartSequence(WatchHeldInterstitial());
}

// An interstitial that stops showing without its close event failed to show.
Sequence RemoteConfigPopupsManager::WatchHeldInterstitial() {
    co_await WaitWhile([] { return AdsManager::Instance && AdsManager::Instance->IsInterstitialShowing(); });
    co_await NextFrame{};
    if (_heldInterstitialSubscription == 0) co_return;
    Log::Warning("[RemoteConfigPopupsManager.BeforeInterstitial] the interstitial ended without closing; going on");
    AfterHeldInterstitial();
}

void RemoteConfigPopupsManager::AfterHeldInterstitial() {
    if (auto* ads = AdsManager::Instance.Get()) ads->OnInterstitialClosed.Unsubscribe(_heldInterstitialSubscription);
    _heldInterstitialSubscription = 0;
    std::vector<std::function<void()>> callbacks = std::move(interstitialClosedCallback);
    interstitialClosedCallback.clear();
    for (auto& c : callbacks) c();
}

}  // namespace Quillfen
