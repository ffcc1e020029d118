/*
 * Plays the part of an ad service with three slots: banner, interstitial and rewarded video. Init
 * must complete before a load can succeed; a load decides its answer at once and delivers it after
 * a delay, and a full-screen show uses up the loaded ad. State lives in one Service object, while
 * the event sets are separate statics that hand results to the game. Delayed work goes through
 * Later, which drops it once ResetStandIn has replaced the Service.
 */
#include "platform/sdk/levelplay/LevelPlay.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/sdk/common/AdRequestLog.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/common/TestAdViews.h"
#include "platform/sdk/common/TestAds.h"

namespace Engine::LevelPlay {

namespace {

constexpr const char* SECTION = "levelPlay";
constexpr const char* PLUGIN_VERSION = "8.1.0-stand-in";
constexpr const char* NETWORK = "TestNetwork";
constexpr int NO_FILL = 509;
constexpr int NOT_READY = 520;

// State of one ad format. `load` numbers the loads, so that a delayed answer can tell whether it
// is still wanted; `behaviour` is what the latest load call read from the settings, and `info`
// describes the last ad that became ready.
struct Slot {
    bool loading = false;
    bool ready = false;
    uint64_t load = 0;
    Sdk::TestAdBehaviour behaviour;
    AdInfo info;
};

struct Service {
    std::map<std::string, std::string> metadata;
    // Copy taken by Init. Once initialisation is complete, requests are recorded with this copy,
    // so later changes to `metadata` do not show in them.
    std::map<std::string, std::string> metadataAtStart;
    bool initCalled = false;
    bool initialized = false;
    uint64_t auctions = 0;
    Slot banner, interstitial, rewarded;
    // Kept apart from the view, so that a hide made before or during a load also applies to the
    // banner that arrives later.
    bool bannerHidden = false;
    Ref<GameObject> bannerView;
    Ref<GameObject> fullScreen;
    Sdk::FillDice dice{SECTION};
    // Answers of a reset stand-in are dropped.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
Service& S() {
    static Service s;
    return s;
}

Sdk::TestAdBehaviour BehaviourOf(const char* format) {
    // These are defaults that the settings may override. Revenue is in millionths, so 250 is
    // 0.00025.
    Sdk::TestAdBehaviour d;
    if (std::string(format) == "banner") {
        d.revenueMicros = 250;
    } else if (std::string(format) == "interstitial") {
        d.revenueMicros = 5000;
    } else {
        d.revenueMicros = 10000;
        d.durationSeconds = 15;
        d.closeButtonSeconds = 5;
        // One second past the 15-second duration, so by default an ad that closes itself does so
        // after its countdown has run.
        d.closeSeconds = 16;
    }
    return Sdk::ReadTestAdBehaviour(SECTION, format, d);
}

// Records the load and decides its answer.
std::optional<Error> Answer(const char* format, const char* adUnit, const Sdk::TestAdBehaviour& b) {
    Service& s = S();
    // Recorded before the checks, so refused and unfilled requests appear in the log as well.
    Sdk::AdRequestLog::Record({.sdk = SECTION, .format = format, .adUnit = adUnit, .settingsName = "metadata",
                               .settings = s.initialized ? s.metadataAtStart : s.metadata});
    if (!s.initialized) return Error{NOT_READY, "Load called before the SDK was initialised"};
    // A forced error comes before the fill dice, so such a load does not use up a roll. A negative
    // loadError means that no error is forced.
    if (b.loadError >= 0) return Error{b.loadError, b.loadErrorMessage};
    if (!s.dice.Filled(b.fill)) return Error{NO_FILL, "No ads to show"};
    return std::nullopt;
}

AdInfo NewInfo(const char* adUnit) {
    char auction[40];
    // The counter is raised first, so the first id is "auction-000001". Six digits is a minimum
    // width, and even the longest 64-bit number fits the buffer.
    std::snprintf(auction, sizeof auction, "auction-%06llu", static_cast<unsigned long long>(++S().auctions));
    return {adUnit, NETWORK, "0", "Bidding", auction};
}

void Impression(const Slot& slot) {
    ImpressionData d{.auctionId = slot.info.auctionId, .adUnit = slot.info.adUnit, .adNetwork = slot.info.adNetwork,
                     .instanceName = slot.info.instanceName, .instanceId = slot.info.instanceId,
                     .placement = slot.info.adUnit == "rewarded_video" ? "DefaultRewardedVideo" : "DefaultPlacement",
                     .country = "US", .precision = "BID"};
    // Converts millionths to whole units: 5000 becomes 0.005. With zero or less, the revenue field
    // keeps its initial value.
    if (slot.behaviour.revenueMicros > 0) d.revenue = static_cast<double>(slot.behaviour.revenueMicros) / 1e6;
    LevelPlaySdk::onImpressionDataReadyEvent().Invoke(d);
}

// Runs `work` later unless the stand-in was reset meanwhile.
void Later(double seconds, std::function<void()> work) {
    // A weak reference, because a shared one would keep the token alive and the work would run
    // even after a reset.
    std::weak_ptr<int> alive = S().alive;
    Sdk::After(seconds, [alive, w = std::move(work)] {
        if (!alive.expired()) w();
    });
}

void Load(Slot& slot, const char* format, const char* adUnit, std::function<void(const Error&)> failed, std::function<void(const AdInfo&)> ready) {
    slot.behaviour = BehaviourOf(format);
    // Runs before the test for a load in flight, so a repeated call is still recorded as a request
    // although its own answer is dropped.
    std::optional<Error> error = Answer(format, adUnit, slot.behaviour);
    if (slot.loading) return;  // one load at a time: the one in flight answers for both
    slot.loading = true;
    const uint64_t load = ++slot.load;
    // The pointer stays valid because the slots are members of a static Service, which a reset
    // assigns in place.
    Slot* at = &slot;
    Later(slot.behaviour.loadSeconds, [at, load, error, adUnit, failed, ready] {
        // DestroyBanner raises the number to cancel a load. The cancelled answer must not touch
        // `loading` either, as a newer load may have set it.
        if (at->load != load) return;
        at->loading = false;
        if (error) {
            at->ready = false;
            failed(*error);
            return;
        }
        // The slot is updated before the callback, so a handler that asks whether the ad is ready,
        // or shows it at once, sees the new state.
        at->ready = true;
        at->info = NewInfo(adUnit);
        ready(at->info);
    });
}

void DropBannerView() {
    if (GameObject* v = S().bannerView.Get()) World::Get().Destroy(*v);
    S().bannerView.Reset();
}

void ShowFullScreen(Slot& slot, const char* kind, bool rewarded) {
    Service& s = S();
    // The ad counts as used from here on, so another show needs a new load first.
    slot.ready = false;
    Slot* at = &slot;
    Sdk::TestFullScreenLook look{.kind = kind,
                                 .closeButtonSeconds = slot.behaviour.closeButtonSeconds,
                                 .countdownSeconds = rewarded ? slot.behaviour.durationSeconds : 0,
                                 .closeItselfSeconds = Sdk::TestAdsCloseThemselves() ? slot.behaviour.closeSeconds : -1,
                                 .pausesApp = true};
    // Copied for the handlers, because a new load may replace slot.info while this ad is still on
    // screen.
    const AdInfo info = slot.info;
    look.onClick = [rewarded, info] {
        Log::Info("[LevelPlay] test ad clicked");
        if (rewarded)
            LevelPlaySdk::RewardedVideo().onAdClickedEvent.Invoke(Placement{}, info);
        else
            LevelPlaySdk::Interstitial().onAdClickedEvent.Invoke(info);
    };
    look.onClosed = [rewarded, info](bool ranToEnd) {
        // Cleared before the events go out, so that a handler can show the next ad right away;
        // CanShow refuses while this reference is set.
        S().fullScreen.Reset();
        Log::Info(std::string("[LevelPlay] test ad closed") + (rewarded && !ranToEnd ? " before the countdown ended: no reward" : ""));
        if (rewarded) {
            // The reward comes before the close event, so a game that continues on close already
            // knows whether it was earned.
            if (ranToEnd) LevelPlaySdk::RewardedVideo().onAdRewardedEvent.Invoke(Placement{}, info);
            LevelPlaySdk::RewardedVideo().onAdClosedEvent.Invoke(info);
        } else {
            LevelPlaySdk::Interstitial().onAdClosedEvent.Invoke(info);
        }
    };
    s.fullScreen = &Sdk::BuildTestFullScreenAd(look);
    Log::Info(std::string("[LevelPlay] test ad on screen: ") + kind);
    // Deferred so that the show call returns to the game before the opened event arrives.
    Later(0, [at, rewarded, info] {
        if (rewarded) {
            LevelPlaySdk::RewardedVideo().onAdOpenedEvent.Invoke(info);
        } else {
            LevelPlaySdk::Interstitial().onAdOpenedEvent.Invoke(info);
            LevelPlaySdk::Interstitial().onAdShowSucceededEvent.Invoke(info);
        }
        Impression(*at);
    });
}

// A show of the slot's ad may go ahead; otherwise its show-failed event comes on a later frame.
bool CanShow(Slot& slot, Event<const Error&, const AdInfo&>& failed) {
    // Needs a loaded ad, no other full-screen ad on screen and no show error forced by the
    // settings.
    if (slot.ready && !S().fullScreen && !slot.behaviour.showError) return true;
    const Error e{NOT_READY, slot.behaviour.showError ? slot.behaviour.showErrorMessage : "No ad ready to show"};
    const AdInfo info = slot.info;
    // A refused show also gives up the slot's ad, so the game must load again.
    slot.ready = false;
    // The event is captured by reference and must outlive the delay; the callers pass members of
    // static event sets.
    Later(0, [&failed, e, info] { failed.Invoke(e, info); });
    return false;
}

}  // namespace

int BannerHeightDp(const std::optional<BannerSize>& size) {
    if (size && size->kind == BannerSize::Kind::BANNER) return 50;
    if (size && size->kind == BannerSize::Kind::LARGE) return 90;
    if (size && size->kind == BannerSize::Kind::RECTANGLE) return 250;
    // Sizes without a fixed height depend on the screen height. At 480 dpi the density is 3 and
    // the limit 2160 pixels: a height of 2400 gives 90, and 1920 gives 50. The density is rounded
    // to a whole number first, so 420 dpi (2.625) also counts as 3.
    const int density = static_cast<int>(std::nearbyint(Screen::dpi() / 160.f));
    return static_cast<float>(Screen::height()) > static_cast<float>(density * 720) ? 90 : 50;
}

void LevelPlaySdk::SetMetaData(const std::string& key, const std::string& value) {
    if (S().initCalled) Log::Warning("[LevelPlay] metadata '" + key + "' set after Init: it applies from the next start");
    S().metadata[key] = value;
}

const std::map<std::string, std::string>& LevelPlaySdk::MetaData() { return S().metadata; }

void LevelPlaySdk::ValidateIntegration() { Log::Info("[LevelPlay] integration validated: test network adapter, version " + std::string(PLUGIN_VERSION)); }

void LevelPlaySdk::Init(const std::string& appKey) {
    Service& s = S();
    if (s.initCalled) {
        Log::Warning("[LevelPlay] Init called twice; the first start goes on");
        return;
    }
    // Set at once, while `initialized` waits for the delay. Between the two a second Init is
    // ignored, and loads are still refused.
    s.initCalled = true;
    s.metadataAtStart = s.metadata;
    if (appKey.empty()) Log::Warning("[LevelPlay] Init with an empty app key: the stand-in serves test ads anyway");
    const std::string start = Sdk::BehaviourText(SECTION, "start", "ok");
    if (start == "never") {
        Log::Info("[LevelPlay] initialisation never completes (SDK behaviour \"start\": \"never\")");
        return;
    }
    if (start != "ok") Log::Warning("[LevelPlay] unknown \"start\" value '" + start + "' in the SDK behaviour file; ok");
    Later(Sdk::BehaviourNumber(SECTION, "startSeconds", 0.8), [] {
        // Set before the event, so that a handler can start loading ads straight away.
        S().initialized = true;
        onSdkInitializationCompletedEvent().Invoke();
    });
}

bool LevelPlaySdk::IsInitialized() { return S().initialized; }

// The events live outside the Service, so replacing it does not remove their handlers;
// ResetStandIn clears them one by one.
Event<>& LevelPlaySdk::onSdkInitializationCompletedEvent() {
    static Event<> e;
    return e;
}
Event<const ImpressionData&>& LevelPlaySdk::onImpressionDataReadyEvent() {
    static Event<const ImpressionData&> e;
    return e;
}
BannerEvents& LevelPlaySdk::Banner() {
    static BannerEvents e;
    return e;
}
InterstitialEvents& LevelPlaySdk::Interstitial() {
    static InterstitialEvents e;
    return e;
}
RewardedVideoEvents& LevelPlaySdk::RewardedVideo() {
    static RewardedVideoEvents e;
    return e;
}

void LevelPlaySdk::LoadBanner(const std::optional<BannerSize>& size, BannerPosition position) {
    Service& s = S();
    // The old banner goes as soon as a new one is requested, so nothing is on screen during the
    // load, nor after it fails.
    DropBannerView();
    s.banner.ready = false;
    const int heightDp = BannerHeightDp(size);
    const bool fullWidth = !size || size->kind == BannerSize::Kind::SMART;
    Load(
        s.banner, "banner", "banner", [](const Error& e) { Banner().onAdLoadFailedEvent.Invoke(e); },
        [heightDp, fullWidth, position](const AdInfo& info) {
            // Density is pixels per dp, with 1 used when the dpi is unknown. On a screen 1080
            // pixels wide at 480 dpi, a full-width banner is 1080 / 3 = 360 dp, and a height of 50
            // dp becomes 150 pixels.
            const float density = Screen::dpi() > 0 ? Screen::dpi() / 160.f : 1.f;
            // Fixed sizes are 320 dp wide, except the 250 dp high rectangle, which is 300.
            const int widthDp = fullWidth ? static_cast<int>(static_cast<float>(Screen::width()) / density) : (heightDp == 250 ? 300 : 320);
            Sdk::TestBannerLook look{.caption = std::to_string(widthDp) + "x" + std::to_string(heightDp) + " banner",
                                     .widthPx = static_cast<int>(std::lround(static_cast<float>(widthDp) * density)),
                                     .heightPx = static_cast<int>(std::lround(static_cast<float>(heightDp) * density)),
                                     .place = position == BannerPosition::TOP ? Sdk::TestBannerPlace::Top : Sdk::TestBannerPlace::Bottom};
            look.onClick = [info] {
                Log::Info("[LevelPlay] test banner clicked");
                Banner().onAdClickedEvent.Invoke(info);
                Banner().onAdLeftApplicationEvent.Invoke(info);
            };
            S().bannerView = &Sdk::BuildTestBanner(look);
            if (!S().bannerHidden) S().bannerView->SetActive(true);
            Banner().onAdLoadedEvent.Invoke(info);
            // A banner that loads while hidden has not been seen, so its impression waits for
            // DisplayBanner.
            if (!S().bannerHidden) Impression(S().banner);
        });
}

void LevelPlaySdk::DisplayBanner() {
    Service& s = S();
    const bool wasHidden = s.bannerHidden;
    s.bannerHidden = false;
    if (GameObject* v = s.bannerView.Get()) {
        v->SetActive(true);
        // Counts an impression only when the banner comes back from hidden; repeated calls on a
        // visible banner add none.
        if (wasHidden) Impression(s.banner);
    }
}

void LevelPlaySdk::HideBanner() {
    S().bannerHidden = true;
    if (GameObject* v = S().bannerView.Get()) v->SetActive(false);
}

void LevelPlaySdk::DestroyBanner() {
    DropBannerView();
    ++S().banner.load;  // a load in flight is dropped
    S().banner.ready = false;
    // Must be cleared here, because the dropped answer returns early and would leave the slot
    // loading, blocking every later LoadBanner.
    S().banner.loading = false;
}

bool LevelPlaySdk::IsBannerOnScreen() {
    const GameObject* v = S().bannerView.Get();
    // Tells whether the view exists and is active, so a hidden banner gives false although it is
    // loaded.
    return v && v->activeSelf();
}

void LevelPlaySdk::LoadInterstitial() {
    Slot& slot = S().interstitial;
    if (slot.ready) {
        // A loaded ad is announced again on a later frame without a new request, so repeated calls
        // neither replace it nor add to the request log.
        Later(0, [] { Interstitial().onAdReadyEvent.Invoke(S().interstitial.info); });
        return;
    }
    Load(
        slot, "interstitial", "interstitial", [](const Error& e) { Interstitial().onAdLoadFailedEvent.Invoke(e); },
        [](const AdInfo& info) { Interstitial().onAdReadyEvent.Invoke(info); });
}

bool LevelPlaySdk::IsInterstitialReady() { return S().interstitial.ready; }

void LevelPlaySdk::ShowInterstitial() {
    if (CanShow(S().interstitial, Interstitial().onAdShowFailedEvent)) ShowFullScreen(S().interstitial, "Interstitial", false);
}

void LevelPlaySdk::LoadRewardedVideo() {
    Slot& slot = S().rewarded;
    if (slot.ready) {
        // As with interstitials, the ad already held is announced again. The info is read when the
        // event is raised, not when it is queued.
        Later(0, [] { RewardedVideo().onAdAvailableEvent.Invoke(S().rewarded.info); });
        return;
    }
    Load(
        slot, "rewarded", "rewarded_video", [](const Error&) { RewardedVideo().onAdUnavailableEvent.Invoke(); },
        [](const AdInfo& info) { RewardedVideo().onAdAvailableEvent.Invoke(info); });
}

bool LevelPlaySdk::IsRewardedVideoAvailable() { return S().rewarded.ready; }

void LevelPlaySdk::ShowRewardedVideo() {
    if (CanShow(S().rewarded, RewardedVideo().onAdShowFailedEvent)) ShowFullScreen(S().rewarded, "Rewarded", true);
}

std::string LevelPlaySdk::PluginVersion() { return PLUGIN_VERSION; }
std::string LevelPlaySdk::EngineVersion() { return "balloons-engine 1.0"; }

void LevelPlaySdk::ResetStandIn() {
    Service& s = S();
    // The views are destroyed first, since the references to them live in the Service that is
    // about to be replaced.
    DropBannerView();
    if (GameObject* v = s.fullScreen.Get()) World::Get().Destroy(*v);
    // Load numbers start again from zero, so they cannot tell old answers from new ones after a
    // reset; the replaced `alive` token does that.
    s = Service{};
    onSdkInitializationCompletedEvent().Clear();
    onImpressionDataReadyEvent().Clear();
    BannerEvents& b = Banner();
    // The loops cover events that share one argument type, as the pointers in a list must have the
    // same type; the others are cleared singly. An event added to a set must be added here too, or
    // its handlers survive a reset.
    for (auto* e : {&b.onAdLoadedEvent, &b.onAdClickedEvent, &b.onAdScreenPresentedEvent, &b.onAdScreenDismissedEvent, &b.onAdLeftApplicationEvent}) e->Clear();
    b.onAdLoadFailedEvent.Clear();
    InterstitialEvents& i = Interstitial();
    for (auto* e : {&i.onAdReadyEvent, &i.onAdOpenedEvent, &i.onAdClickedEvent, &i.onAdShowSucceededEvent, &i.onAdClosedEvent}) e->Clear();
    i.onAdLoadFailedEvent.Clear();
    i.onAdShowFailedEvent.Clear();
    RewardedVideoEvents& r = RewardedVideo();
    for (auto* e : {&r.onAdOpenedEvent, &r.onAdClosedEvent, &r.onAdAvailableEvent}) e->Clear();
    r.onAdUnavailableEvent.Clear();
    r.onAdShowFailedEvent.Clear();
    r.onAdRewardedEvent.Clear();
    r.onAdClickedEvent.Clear();
}

}  // namespace Engine::LevelPlay
