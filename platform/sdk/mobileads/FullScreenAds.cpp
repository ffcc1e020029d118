/*
 * Loads and shows one-time full-screen ads of four formats through one shared path. LoadAd asks
 * for an answer, waits the configured time and hands over either an error or a fresh State, which
 * LoadAs wraps in the class of the format. ShowAd then uses up the ad, draws it and reports
 * through the owner's events. Callbacks reach the ad through weak references to State, so the
 * caller must keep the ad object until it closes to receive its events and reward.
 */
#include "platform/sdk/mobileads/FullScreenAds.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/TestAdViews.h"
#include "platform/sdk/mobileads/MobileAdsService.h"

namespace Engine::MobileAds {

namespace {

// The key selects the behaviour settings and names the format in requests and responses. It is a
// string literal, so the delayed load callback can keep the bare pointer.
const char* FormatKey(FullScreenFormat f) {
    switch (f) {
        case FullScreenFormat::Interstitial: return "interstitial";
        case FullScreenFormat::Rewarded: return "rewarded";
        case FullScreenFormat::RewardedInterstitial: return "rewardedInterstitial";
        case FullScreenFormat::AppOpen: return "appOpen";
    }
    return "interstitial";
}

const char* KindName(FullScreenFormat f) {
    switch (f) {
        case FullScreenFormat::Interstitial: return "Interstitial";
        case FullScreenFormat::Rewarded: return "Rewarded";
        case FullScreenFormat::RewardedInterstitial: return "Rewarded interstitial";
        case FullScreenFormat::AppOpen: return "App open";
    }
    return "Interstitial";
}

// Decides both whether ShowAd sets a countdown and whether closing can pay out a reward.
bool Rewarding(FullScreenFormat f) { return f == FullScreenFormat::Rewarded || f == FullScreenFormat::RewardedInterstitial; }

}  // namespace

// Created only for a load that succeeded, then held by one FullScreenAd. It carries the behaviour
// chosen at load time, so showing uses those same settings.
struct FullScreenAd::State {
    FullScreenAd* owner = nullptr;  // cleared when the ad object goes
    FullScreenFormat format = FullScreenFormat::Interstitial;
    std::string adUnitId;
    ResponseInfo response;
    Sdk::TestAdBehaviour behaviour;
    bool destroyed = false;
    bool used = false;  // an ad shows once
    Ref<GameObject> view;

    void DropView() {
        if (GameObject* v = view.Get()) World::Get().Destroy(*v);
        view.Reset();
    }
};

// The state must not be null, as it is dereferenced at once; LoadAs creates an ad only when it has
// one.
FullScreenAd::FullScreenAd(std::shared_ptr<State> state) : _state(std::move(state)) { _state->owner = this; }

// Dropping the last reference while the ad is on screen removes the view. The click and close
// callbacks then find no State, so no reward is given.
FullScreenAd::~FullScreenAd() {
    _state->owner = nullptr;
    _state->DropView();
}

// Turns false as soon as a show is attempted, even one that fails.
bool FullScreenAd::CanShowAd() const { return !_state->destroyed && !_state->used; }

void FullScreenAd::Destroy() {
    _state->destroyed = true;
    _state->DropView();
}

bool FullScreenAd::IsDestroyed() const { return _state->destroyed; }
std::optional<ResponseInfo> FullScreenAd::GetResponseInfo() const { return _state->response; }
const std::string& FullScreenAd::AdUnitId() const { return _state->adUnitId; }
FullScreenFormat FullScreenAd::Format() const { return _state->format; }
// True from the moment ShowAd has built the view until it closes or is dropped.
bool FullScreenAd::IsShowing() const { return static_cast<bool>(_state->view); }

// Each call is answered on its own, so several loads can be pending at once. The callback gets
// either a null state with an error or a state with no error.
void FullScreenAd::LoadAd(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<State>, std::optional<LoadAdError>)> done) {
    const char* key = FormatKey(format);
    Sdk::TestAdBehaviour b = Detail::BehaviourOf(key);
    std::optional<LoadAdError> error = Detail::Answer(key, adUnitId, request, b);
    Sdk::After(b.loadSeconds, [format, adUnitId, b, error, key, done = std::move(done)] {
        Detail::LoadAnswered();
        if (error) {
            done(nullptr, error);
            return;
        }
        auto state = std::make_shared<State>();
        state->format = format;
        state->adUnitId = adUnitId;
        state->behaviour = b;
        state->response = Detail::NewResponse(key);
        done(state, std::nullopt);
    });
}

void FullScreenAd::ShowAd(std::function<void(const Reward&)> onReward) {
    State& s = *_state;
    std::weak_ptr<State> weak = _state;
    // Failures go through Sdk::After like the opened event, rather than being raised directly
    // inside ShowAd.
    auto fail = [weak](AdError error) {
        Sdk::After(0, [weak, error] {
            if (auto st = weak.lock(); st && st->owner) st->owner->OnAdFullScreenContentFailed.Invoke(error);
        });
    };
    // A destroyed ad and a used one share the same error code; only the message tells them apart,
    // and destroyed wins when both are true.
    if (s.destroyed || s.used) {
        fail({static_cast<int>(AdErrorCode::AlreadyUsed), s.destroyed ? "The ad was destroyed." : "The ad has already been shown."});
        return;
    }
    // Set before the configured show error is checked, so a failed show also spends the ad: a
    // second attempt reports AlreadyUsed, and a new ad has to be loaded.
    s.used = true;
    if (s.behaviour.showError) {
        fail({static_cast<int>(AdErrorCode::InternalError), s.behaviour.showErrorMessage});
        return;
    }
    const bool rewarding = Rewarding(s.format);
    // Only the rewarded formats get a countdown; the others pass 0. App open is the one format
    // that does not pause the app.
    Sdk::TestFullScreenLook look{
        .kind = KindName(s.format),
        .closeButtonSeconds = s.behaviour.closeButtonSeconds,
        .countdownSeconds = rewarding ? s.behaviour.durationSeconds : 0,
        .closeItselfSeconds = Sdk::TestAdsCloseThemselves() ? s.behaviour.closeSeconds : -1,
        .pausesApp = s.format != FullScreenFormat::AppOpen,
    };
    look.onClick = [weak] {
        auto st = weak.lock();
        if (!st || !st->owner) return;
        Log::Info("[MobileAds] test ad clicked");
        st->owner->OnAdClicked.Invoke();
    };
    // ranToEnd tells whether the countdown finished. Closing early still raises the closed event,
    // but skips the reward.
    look.onClosed = [weak, rewarding, onReward](bool ranToEnd) {
        auto st = weak.lock();
        if (!st) return;
        // Reset before the callbacks, so IsShowing is already false when the reward and close
        // handlers run.
        st->view.Reset();  // the view destroys itself
        Log::Info(std::string("[MobileAds] test ad closed") + (rewarding ? (ranToEnd ? " after the countdown" : " before the countdown ended: no reward") : ""));
        // As the SDK does: the reward comes before the close.
        if (rewarding && ranToEnd && onReward) onReward(Reward{});
        // Owner is checked again here because the reward callback may have released the ad; the
        // locked State is still valid, but its owner is then null.
        if (st->owner) st->owner->OnAdFullScreenContentClosed.Invoke();
    };
    s.view = &Sdk::BuildTestFullScreenAd(look);
    Log::Info(std::string("[MobileAds] test ad on screen: ") + KindName(s.format));
    // Queued after the view is built, so handlers find IsShowing true unless the ad has been
    // dropped in between. The order is opened, impression, paid.
    Sdk::After(0, [weak] {
        auto st = weak.lock();
        if (!st || !st->owner) return;
        st->owner->OnAdFullScreenContentOpened.Invoke();
        st->owner->OnAdImpressionRecorded.Invoke();
        st->owner->OnAdPaid.Invoke(AdValue{st->behaviour.revenueMicros, st->behaviour.currency, AdValuePrecision::Estimated});
    });
}

// This and the loaders below differ only in the format they pass and the class they create. An
// empty callback is accepted: the load still runs, but no ad object is made.
void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<InterstitialAd>(FullScreenFormat::Interstitial, adUnitId, request, std::move(callback));
}
void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<RewardedAd>(FullScreenFormat::Rewarded, adUnitId, request, std::move(callback));
}
// Follows the same countdown and reward rules as RewardedAd, but under its own behaviour key.
void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<RewardedInterstitialAd>(FullScreenFormat::RewardedInterstitial, adUnitId, request, std::move(callback));
}
void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<AppOpenAd>(FullScreenFormat::AppOpen, adUnitId, request, std::move(callback));
}

}  // namespace Engine::MobileAds
