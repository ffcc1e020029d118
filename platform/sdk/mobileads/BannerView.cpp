/*
 * Draws one banner over the app and raises the load, click, impression and paid events around it.
 * The public object is a thin shell over a shared State: LoadAd starts a timed answer, the answer
 * builds the view, and Show, Hide and Destroy act on whatever view exists at that moment. Timers
 * and click handlers hold only weak references to State, so an answer that comes after the object
 * is gone does nothing. Loading may be repeated, but Destroy is final.
 */
#include "platform/sdk/mobileads/BannerView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/TestAdViews.h"
#include "platform/sdk/mobileads/MobileAdsService.h"

namespace Engine::MobileAds {

namespace {
constexpr const char* FORMAT = "banner";
// A collapsible banner opens this high (dp), within half the screen.
constexpr int EXPANDED_HEIGHT_DP = 250;

// Pixels per dp, with 160 dpi as the base: 320 dpi gives 2, so a 50 dp strip is 100 pixels high. A
// screen that reports no dpi counts as 1, which keeps sizes from becoming zero.
float Density() { return Screen::dpi() > 0 ? Screen::dpi() / 160.f : 1.f; }

// Bottom leaves the switch by its break and shares the last return with values outside the enum.
Sdk::TestBannerPlace PlaceOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return Sdk::TestBannerPlace::Top;
        case AdPosition::TopLeft: return Sdk::TestBannerPlace::TopLeft;
        case AdPosition::TopRight: return Sdk::TestBannerPlace::TopRight;
        case AdPosition::BottomLeft: return Sdk::TestBannerPlace::BottomLeft;
        case AdPosition::BottomRight: return Sdk::TestBannerPlace::BottomRight;
        case AdPosition::Center: return Sdk::TestBannerPlace::Center;
        case AdPosition::Bottom: break;
    }
    return Sdk::TestBannerPlace::Bottom;
}
}  // namespace

// The BannerView holds the lasting reference; callbacks lock State only while they run. That lock
// keeps it valid even if a handler deletes the view object.
struct BannerView::State {
    BannerView* owner = nullptr;  // cleared when the view object goes
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool destroyed = false;
    bool hidden = false;  // Hide() was called and no Show() since
    bool impressionDue = false;  // loaded and not on screen yet since
    uint64_t load = 0;  // answers of earlier loads are dropped
    std::optional<ResponseInfo> response;
    Ref<GameObject> view;
    Sdk::TestAdBehaviour behaviour;

    void DropView() {
        if (GameObject* v = view.Get()) World::Get().Destroy(*v);
        view.Reset();
    }
    // Called from the load answer and from Show, since either can be the moment a loaded banner
    // first appears. The flag is cleared before the events go out, so a handler that calls Show
    // does not record the same load twice.
    void Impression() {
        if (!impressionDue || !view || hidden) return;
        impressionDue = false;
        const AdValue value{behaviour.revenueMicros, behaviour.currency, AdValuePrecision::Estimated};
        BannerView* o = owner;
        if (!o) return;
        o->OnAdImpressionRecorded.Invoke();
        o->OnAdPaid.Invoke(value);
    }
};

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position) : _state(std::make_shared<State>()) {
    _state->owner = this;
    _state->adUnitId = std::move(adUnitId);
    _state->size = size;
    _state->position = position;
}

BannerView::~BannerView() {
    _state->owner = nullptr;
    _state->DropView();
}

void BannerView::LoadAd(const AdRequest& request) {
    State& s = *_state;
    if (s.destroyed) {
        Log::Warning("[MobileAds] LoadAd on a destroyed banner view is ignored");
        return;
    }
    s.behaviour = Detail::BehaviourOf(FORMAT);
    std::optional<LoadAdError> error = Detail::Answer(FORMAT, s.adUnitId, request, s.behaviour);
    const auto extras = request.Extras();
    auto it = extras.find("collapsible");
    // Any other value gives a plain banner. The value does not move the banner, whose place comes
    // from the position given at construction.
    const bool collapsible = it != extras.end() && (it->second == "top" || it->second == "bottom");
    // Only the latest load is answered: after two quick calls the first timer holds 1 while State
    // holds 2, so it returns without an event.
    const uint64_t load = ++s.load;
    std::weak_ptr<State> weak = _state;
    Sdk::After(s.behaviour.loadSeconds, [weak, load, error, collapsible] {
        auto state = weak.lock();
        if (!state || state->destroyed || state->load != load || !state->owner) return;
        Detail::LoadAnswered();
        // A failed reload leaves the earlier view and response in place, because both are replaced
        // only further down.
        if (error) {
            state->owner->OnBannerAdLoadFailed.Invoke(*error);
            return;
        }
        state->response = Detail::NewResponse(FORMAT);
        state->DropView();
        const float d = Density();
        // The open panel takes at most half the screen: at 320 dpi and 800 pixels of height it is
        // min(500, 400) = 400 pixels.
        Sdk::TestBannerLook look{
            .caption = std::to_string(state->size.width) + "x" + std::to_string(state->size.height) + (collapsible ? " collapsible banner" : " banner"),
            .widthPx = static_cast<int>(std::lround(static_cast<float>(state->size.width) * d)),
            .heightPx = static_cast<int>(std::lround(static_cast<float>(state->size.height) * d)),
            .place = PlaceOf(state->position),
            .collapsible = collapsible,
            .expandedHeightPx = collapsible ? std::min(static_cast<int>(std::lround(EXPANDED_HEIGHT_DP * d)), Screen::height() / 2) : 0,
            .collapseSeconds = Sdk::TestAdsCloseThemselves() ? state->behaviour.collapseSeconds : -1,
        };
        look.onClick = [weak] {
            auto st = weak.lock();
            if (!st || !st->owner) return;
            Log::Info("[MobileAds] test banner clicked");
            st->owner->OnAdClicked.Invoke();
            st->owner->OnAdFullScreenContentOpened.Invoke();
            // The landing page is a test too: it closes itself a moment later.
            Sdk::After(1.0, [weak] {
                if (auto s2 = weak.lock(); s2 && s2->owner && !s2->destroyed) s2->owner->OnAdFullScreenContentClosed.Invoke();
            });
        };
        state->view = &Sdk::BuildTestBanner(look);
        // Set for a hidden banner too; its impression then waits for Show.
        state->impressionDue = true;
        // A banner view shows itself once loaded unless it was hidden.
        if (!state->hidden) state->view->SetActive(true);
        // Raised before the impression, so a handler that calls Hide or Destroy here holds it
        // back.
        state->owner->OnBannerAdLoaded.Invoke();
        state->Impression();
    });
}

// Also works before the load is answered: it clears hidden, so the banner appears as soon as it is
// built.
void BannerView::Show() {
    State& s = *_state;
    if (s.destroyed) return;
    s.hidden = false;
    if (GameObject* v = s.view.Get()) v->SetActive(true);
    s.Impression();
}

// The view is deactivated but kept, so Show brings it back without a new load.
void BannerView::Hide() {
    State& s = *_state;
    if (s.destroyed) return;
    s.hidden = true;
    if (GameObject* v = s.view.Get()) v->SetActive(false);
}

// The flag is not reset anywhere, so later LoadAd, Show and Hide calls do nothing and a pending
// answer is dropped. The ad unit and last response stay readable.
void BannerView::Destroy() {
    State& s = *_state;
    s.destroyed = true;
    s.DropView();
}

bool BannerView::IsDestroyed() const { return _state->destroyed; }
// Computed from the requested size, so it answers before a load and does not grow while the panel
// is open.
float BannerView::GetHeightInPixels() const { return static_cast<float>(_state->size.height) * Density(); }
float BannerView::GetWidthInPixels() const { return static_cast<float>(_state->size.width) * Density(); }
std::optional<ResponseInfo> BannerView::GetResponseInfo() const { return _state->response; }
const std::string& BannerView::AdUnitId() const { return _state->adUnitId; }
AdPosition BannerView::Position() const { return _state->position; }

bool BannerView::IsVisibleOnScreen() const {
    const GameObject* v = _state->view.Get();
    return v && v->activeSelf() && !_state->destroyed;
}

// The open state lives in the view, not in State: the panel counts as open while the collapse
// button under the "Strip" child is active. Both names must match what BuildTestBanner creates, or
// this returns false.
bool BannerView::IsExpanded() const {
    const GameObject* v = _state->view.Get();
    if (!v) return false;
    const Transform* edge = v->transform().Find("Strip");
    return edge && edge->Find(Sdk::TEST_AD_COLLAPSE_BUTTON) && edge->Find(Sdk::TEST_AD_COLLAPSE_BUTTON)->gameObject().activeSelf();
}

}  // namespace Engine::MobileAds
