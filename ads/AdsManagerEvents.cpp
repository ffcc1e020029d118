// What the manager does with the answers an adapter sends back. Each answer is logged with
// its prefix and the callback record, with its format as context; the formats share the
// answers below and differ only in which of them they give.
#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Quillfen {

namespace {
void Raise(const Engine::Event<>& e) {
    if (e.HasSubscribers()) e.Invoke();
}
constexpr AdFormat BANNER = AdFormat::BANNER, INTERSTITIAL = AdFormat::INTERSTITIAL, REWARDED = AdFormat::REWARDED,
                   REWARDED_INTERSTITIAL = AdFormat::REWARDED_INTERSTITIAL, APP_OPEN = AdFormat::APP_OPEN_AD, NATIVE = AdFormat::NATIVE_AD;
}  // namespace

// ---- shared answers ----

void AdsManager::AnswerLoaded(AdFormat format) {
    // Cleared before the event, so a Loaded handler no longer finds the format waiting. The queue
    // moves on last; the format it sends next was already marked as requested when it was queued.
    // No check is registered here, since the format now has its ad.
    Format(format).requested = false;
    Raise(Events(format).Loaded);
    AdvanceRequestQueue();
}

// A failed show leaves no ad on screen and, often, none loaded: the check goes back in the list
// so the format is asked for again instead of staying empty for the rest of the run.
void AdsManager::AnswerFailedToShow(AdFormat format) {
    // UpdateRequest skips a format that is marked as showing (native excepted), so without this
    // reset the check registered below would never ask. The request queue is left alone, because a
    // failed show does not answer a create call.
    Format(format).showing = false;
    RegisterUpdateRequest(format);
}

// The close time is stamped before the Closed event, so handlers that look at it see the new
// value. The format goes back in the list of checks only after they have run. App-open and native
// closes pass false and leave the time as it was.
void AdsManager::AnswerClosed(AdFormat format, bool closeTime) {
    if (closeTime) m_lastTimeFullScreenAdShown = RealNow();
    Format(format).showing = false;
    Raise(Events(format).Closed);
    RegisterUpdateRequest(format);
}

// The pause mark is set before the event, so Clicked handlers already see it. Rewarded clicks are
// the ones that pass false.
void AdsManager::AnswerClicked(AdFormat format, bool markPaused) {
    if (markPaused) m_appPausedInternally = true;
    Raise(Events(format).Clicked);
}

// Replaces whatever callback was held before. The separate owned flag is needed because the
// reference is empty both when no owner was given and when the owner has been destroyed. Without
// an owner the callback still runs; with a destroyed one AnswerEarnedReward drops it.
void AdsManager::HoldRewardedCallback(std::function<void()> callback, const Engine::Object* owner) {
    m_rewardedCallback = std::move(callback);
    m_rewardedCallbackOwned = owner != nullptr;
    m_rewardedCallbackOwner = Engine::Ref<Engine::Object>(const_cast<Engine::Object*>(owner));
}

// Rewarded and rewarded interstitial ads share this one callback slot. OnRewardEarned is raised
// after the callback, and also when there was none or it was dropped.
void AdsManager::AnswerEarnedReward() {
    if (m_rewardedCallback) {
        if (m_rewardedCallbackOwned && !m_rewardedCallbackOwner) {
            Log("Rewarded callback dropped: its owner is gone", AdFormat::NONE);
        } else {
            // A copy runs, so a callback that starts another rewarded ad cannot replace itself
            // while it is running.
            std::function<void()> callback = m_rewardedCallback;
            callback();
        }
    }
    Raise(OnRewardEarned);
}

// ---- banner ----

void AdsManager::BannerOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnLoadedEvent]" + info.Display(), BANNER);
    Format(BANNER).requested = false;
    // The wish to show the banner can change while the load is under way. If it was withdrawn in
    // the meantime, m_hasToShowBanner is false: the banner is recorded as not showing and the
    // adapter is told to hide it.
    Format(BANNER).showing = m_hasToShowBanner;
    Raise(OnBannerLoaded);
    if (AdsNetwork* adapter = AdapterFor(BANNER)) {
        if (m_hasToShowBanner) {
            adapter->SystemShowBanner();
            Raise(OnBannerShown);
        } else {
            adapter->SystemHideBanner();
        }
    }
    // Runs even without an adapter, since the banner's answer frees the single request slot for
    // whichever format waits next.
    AdvanceRequestQueue();
}

// A failed banner is not put back in the list of checks, because RegisterUpdateRequest ignores
// banners. Another one comes only through a new request on demand.
void AdsManager::BannerOnLoadFailedEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnFailedToLoadEvent]:" + info.Display(), BANNER);
    Format(BANNER).requested = false;
    Raise(OnBannerFailedToLoad);
    AdvanceRequestQueue();
}

void AdsManager::BannerOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnImpressionEvent]" + info.Display(), BANNER);
    Raise(OnBannerImpression);
}

void AdsManager::BannerOnClickedEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnClickedEvent]" + info.Display(), BANNER);
    AnswerClicked(BANNER, true);
}

void AdsManager::BannerOnShowEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnShowEvent]" + info.Display(), BANNER);
    Format(BANNER).showing = true;
}

void AdsManager::BannerOnClosedEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnClosedEvent]" + info.Display(), BANNER);
    Format(BANNER).showing = false;
}

// Only the showing mark changes. Unlike the other formats, a banner that failed to show registers
// no check.
void AdsManager::BannerOnFailedToShowEvent(const AdCallbackInfo& info) {
    Log("[Banner.OnFailedToShowEvent]:" + info.Display(), BANNER);
    Format(BANNER).showing = false;
}

// ---- interstitial ----

void AdsManager::InterstitialOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnLoadedEvent]" + info.Display(), INTERSTITIAL);
    AnswerLoaded(INTERSTITIAL);
}

void AdsManager::InterstitialOnLoadFailed(const AdCallbackInfo& info) {
    Log("[Interstitial.OnFailedToLoadEvent]" + info.Display(), INTERSTITIAL);
    // Frees the request slot, lets the next format go and lists this one again. The retry still
    // waits for the interval counted from the last request: with 30 s between requests, one made
    // at 100 s that fails at 105 s is repeated from 130 s on.
    OnAnswerFailed(INTERSTITIAL);
}

void AdsManager::InterstitialOnShowEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnShowEvent]" + info.Display(), INTERSTITIAL);
    // While this is set, the format's check asks for no further ad. A close or a failed show lifts
    // it.
    Format(INTERSTITIAL).showing = true;
}

void AdsManager::InterstitialOnFailedToShowEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnFailedToShowEvent]" + info.Display(), INTERSTITIAL);
    AnswerFailedToShow(INTERSTITIAL);
}

void AdsManager::InterstitialOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnImpressionRecordedEvent]" + info.Display(), INTERSTITIAL);
    Raise(OnInterstitialImpression);
}

void AdsManager::InterstitialOnClosedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnClosedEvent]" + info.Display(), INTERSTITIAL);
    AnswerClosed(INTERSTITIAL, true);
}

void AdsManager::InterstitialOnClickedEvent(const AdCallbackInfo& info) {
    Log("[Interstitial.OnClickedEvent]" + info.Display(), INTERSTITIAL);
    AnswerClicked(INTERSTITIAL, true);
}

// ---- rewarded ----

void AdsManager::RewardedOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[Rewarded.OnLoadedEvent]" + info.Display(), REWARDED);
    AnswerLoaded(REWARDED);
}

void AdsManager::RewardedOnFailedToLoadEvent(const AdCallbackInfo& info) {
    Log("[Rewarded.OnFailedToLoadEvent]" + info.Display(), REWARDED);
    OnAnswerFailed(REWARDED);
}

void AdsManager::RewardedOnShowEvent(const AdCallbackInfo& info) { Log("[Rewarded.OnShowEvent]" + info.Display(), REWARDED); }

void AdsManager::RewardedOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[Rewarded.OnImpressionRecordedEvent]" + info.Display(), REWARDED);
    Raise(OnRewardedImpression);
}

void AdsManager::RewardedOnFailedToShowEvent(const AdCallbackInfo& info) {
    Log("[Rewarded.OnFailedToShowEvent]" + info.Display(), REWARDED);
    AnswerFailedToShow(REWARDED);
}

void AdsManager::RewardedOnClosedEvent(const AdCallbackInfo& info) {
    Log("[Rewarded.OnClosedEvent]" + info.Display(), REWARDED);
    AnswerClosed(REWARDED, true);
}

void AdsManager::RewardedOnEarnedReward(const AdCallbackInfo& info) {
    Log("[Rewarded.OnEarnedReward]" + info.Display(), REWARDED);
    // Earning the reward changes neither the showing mark nor the list of checks; the close event
    // does that.
    AnswerEarnedReward();
}

void AdsManager::RewardedOnClickedEvent(const AdCallbackInfo& info) {
    Log("[Rewarded.OnClickedEvent]" + info.Display(), REWARDED);
    AnswerClicked(REWARDED, false);
}

// ---- rewarded interstitial ----

void AdsManager::RewardedInterstitialOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnLoadedEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    AnswerLoaded(REWARDED_INTERSTITIAL);
}

void AdsManager::RewardedInterstitialOnFailedToLoadEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnFailedToLoadEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    OnAnswerFailed(REWARDED_INTERSTITIAL);
}

void AdsManager::RewardedInterstitialOnShowEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnShowEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    Format(REWARDED_INTERSTITIAL).showing = true;
}

void AdsManager::RewardedInterstitialOnFailedToShowEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnFailedToShowEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    AnswerFailedToShow(REWARDED_INTERSTITIAL);
}

void AdsManager::RewardedInterstitialOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnImpressionRecordedEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    Raise(OnRewardedInterstitialImpression);
}

void AdsManager::RewardedInterstitialEarnedReward(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnEarnedReward]" + info.Display(), REWARDED_INTERSTITIAL);
    AnswerEarnedReward();
}

void AdsManager::RewardedInterstitialOnClosedEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnClosedEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    AnswerClosed(REWARDED_INTERSTITIAL, true);
}

void AdsManager::RewardedInterstitialOnClickedEvent(const AdCallbackInfo& info) {
    Log("[RewardedInterstitial.OnClickedEvent]" + info.Display(), REWARDED_INTERSTITIAL);
    AnswerClicked(REWARDED_INTERSTITIAL, true);
}

// ---- app-open ----

void AdsManager::AppOpenAdOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnLoadedEvent]" + info.Display(), APP_OPEN);
    // UpdateRequest measures the ad's age from this moment and replaces a loaded ad that has
    // reached the maximum. An ad loaded at 10:00 and checked at 13:30 counts as 3.5 hours old.
    // Stamped before AnswerLoaded, so Loaded handlers work with the new time.
    m_appOpenAdLoadedAt = m_utcNow();
    AnswerLoaded(APP_OPEN);
}

void AdsManager::AppOpenAdOnFailedToLoadEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnFailedToLoadEvent]" + info.Display(), APP_OPEN);
    OnAnswerFailed(APP_OPEN);
}

void AdsManager::AppOpenAdOnShowEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnOpeningEvent]" + info.Display(), APP_OPEN);
    Format(APP_OPEN).showing = true;
}

void AdsManager::AppOpenAdOnFailedToShowEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnFailedToShowEvent]" + info.Display(), APP_OPEN);
    AnswerFailedToShow(APP_OPEN);
}

void AdsManager::AppOpenAdOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnImpressionRecordedEvent]" + info.Display(), APP_OPEN);
    Raise(OnAppOpenAdImpression);
}

// An app-open close leaves the full-screen close time alone: an interstitial may follow it.
void AdsManager::AppOpenAdOnClosedEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnClosedEvent]" + info.Display(), APP_OPEN);
    AnswerClosed(APP_OPEN, false);
}

void AdsManager::AppOpenAdOnClickedEvent(const AdCallbackInfo& info) {
    Log("[AppOpenAd.OnClickedEvent]" + info.Display(), APP_OPEN);
    AnswerClicked(APP_OPEN, true);
}

// ---- native ----

void AdsManager::NativeAdOnLoadedEvent(const AdCallbackInfo& info) {
    Log("[NativeAd.OnLoadedEvent]" + info.Display(), NATIVE);
    AdsNetwork* adapter = AdapterFor(NATIVE);
    // The parts are fetched before AnswerLoaded, so a Loaded handler can already call
    // GetNativeAdResources. Without an adapter they become null, and that method then returns
    // null.
    m_nativeAdResources = adapter ? adapter->RetrieveNativeAdResources() : nullptr;
    AnswerLoaded(NATIVE);
}

void AdsManager::NativeAdOnFailedToLoadEvent(const AdCallbackInfo& info) {
    Log("[NativeAd.OnFailedToLoadEvent]" + info.Display(), NATIVE);
    // The previous ad's parts were destroyed when this request was made, so GetNativeAdResources
    // returns null until a later load succeeds.
    OnAnswerFailed(NATIVE);
}

void AdsManager::NativeAdOnShowEvent(const AdCallbackInfo& info) {
    Log("[NativeAd.OnShowEvent]" + info.Display(), NATIVE);
    // For native ads this mark does not hold back the check, which leaves the format out of its
    // showing test.
    Format(NATIVE).showing = true;
}

void AdsManager::NativeAdOnImpressionRecordedEvent(const AdCallbackInfo& info) {
    Log("[NativeAd.OnImpressionRecordedEvent]" + info.Display(), NATIVE);
    Raise(OnNativeAdImpression);
}

void AdsManager::NativeAdOnClosedEvent(const AdCallbackInfo& info) {
    Log("[NativeAd.OnClosedEvent]" + info.Display(), NATIVE);
    // The check registered by this close does not keep an ad that is still loaded, as it does for
    // an interstitial. Once the interval has passed and ads are allowed in the phase, it destroys
    // the old native ad and asks for a new one.
    AnswerClosed(NATIVE, false);
}

void AdsManager::NativeAdOnClickedEvent(const AdCallbackInfo& info) {
    Log("[NativeAd.OnClickEvent]" + info.Display(), NATIVE);
    AnswerClicked(NATIVE, true);
}

}  // namespace Quillfen
