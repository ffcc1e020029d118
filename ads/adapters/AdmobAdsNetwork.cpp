/*
 * Loads, shows and destroys AdMob ads on request and turns the SDK's events into calls of the ads
 * manager's handlers. A request enters through SystemCreate, which picks the ad unit and builds
 * either a banner view or one of four full-screen ads; the ad object is kept in a field per
 * format, which showing, destroying and reporting all read. Events travel back through
 * OnMainThread, mostly by way of Report, so the manager hears of them in a later frame. The ids in
 * use must be chosen with SetIds or SetTestIds before the first request.
 */
#include "ads/adapters/AdmobAdsNetwork.h"

#include "ads/AdCallbackInfo.h"
#include "ads/AdsManager.h"
#include "ads/adapters/AdapterLog.h"
#include "ads/AndroidHelpers.h"
#include "ads/adapters/RequestBuilder.h"
#include "platform/core/Log.h"
#include "platform/sdk/mobileads/BannerView.h"
#include "platform/sdk/mobileads/FullScreenAds.h"

namespace Quillfen {

namespace MA = Engine::MobileAds;

namespace {

// The manager's handlers of one full-screen format, by the SDK event they answer.
struct FullScreenHandlers {
    void (AdsManager::*loaded)(const AdCallbackInfo&);
    void (AdsManager::*failedToLoad)(const AdCallbackInfo&);
    void (AdsManager::*shown)(const AdCallbackInfo&);
    void (AdsManager::*failedToShow)(const AdCallbackInfo&);
    void (AdsManager::*impression)(const AdCallbackInfo&);
    void (AdsManager::*closed)(const AdCallbackInfo&);
    void (AdsManager::*clicked)(const AdCallbackInfo&);
    void (AdsManager::*earned)(const AdCallbackInfo&);
};

// The tables are function statics, so the returned reference stays valid for the rest of the run.
// SubscribeFullScreen relies on this when its event handlers keep the reference.
const FullScreenHandlers& HandlersOf(AdFormat format) {
    static const FullScreenHandlers INTERSTITIAL{&AdsManager::InterstitialOnLoadedEvent, &AdsManager::InterstitialOnLoadFailed,
                                                 &AdsManager::InterstitialOnShowEvent, &AdsManager::InterstitialOnFailedToShowEvent,
                                                 &AdsManager::InterstitialOnImpressionRecordedEvent, &AdsManager::InterstitialOnClosedEvent,
                                                 &AdsManager::InterstitialOnClickedEvent, nullptr};
    static const FullScreenHandlers REWARDED{&AdsManager::RewardedOnLoadedEvent, &AdsManager::RewardedOnFailedToLoadEvent,
                                             &AdsManager::RewardedOnShowEvent, &AdsManager::RewardedOnFailedToShowEvent,
                                             &AdsManager::RewardedOnImpressionRecordedEvent, &AdsManager::RewardedOnClosedEvent,
                                             &AdsManager::RewardedOnClickedEvent, &AdsManager::RewardedOnEarnedReward};
    static const FullScreenHandlers REWARDED_INTERSTITIAL{
        &AdsManager::RewardedInterstitialOnLoadedEvent, &AdsManager::RewardedInterstitialOnFailedToLoadEvent,
        &AdsManager::RewardedInterstitialOnShowEvent, &AdsManager::RewardedInterstitialOnFailedToShowEvent,
        &AdsManager::RewardedInterstitialOnImpressionRecordedEvent, &AdsManager::RewardedInterstitialOnClosedEvent,
        &AdsManager::RewardedInterstitialOnClickedEvent, &AdsManager::RewardedInterstitialEarnedReward};
    static const FullScreenHandlers APP_OPEN{&AdsManager::AppOpenAdOnLoadedEvent, &AdsManager::AppOpenAdOnFailedToLoadEvent,
                                             &AdsManager::AppOpenAdOnShowEvent, &AdsManager::AppOpenAdOnFailedToShowEvent,
                                             &AdsManager::AppOpenAdOnImpressionRecordedEvent, &AdsManager::AppOpenAdOnClosedEvent,
                                             &AdsManager::AppOpenAdOnClickedEvent, nullptr};
    switch (format) {
        case AdFormat::REWARDED: return REWARDED;
        case AdFormat::REWARDED_INTERSTITIAL: return REWARDED_INTERSTITIAL;
        case AdFormat::APP_OPEN_AD: return APP_OPEN;
        // Every format not named above gets the interstitial table, so callers must pass
        // full-screen formats only. A new full-screen format needs its own case here, or its
        // events would be reported as interstitial ones.
        default: return INTERSTITIAL;
    }
}

constexpr const char* NATIVE_NOT_BUILT = " => QFN_NATIVE_ADS not defined.";

}  // namespace

// All three phases share one test unit, so the revenue phase makes no difference while test ids
// are in use. The appId stays empty.
AdmobAdsNetwork::AdmobIds AdmobAdsNetwork::TestIds() {
    AdmobIds ids;
    const std::string banner = "ca-app-pub-3940256099942544/6300978111";
    const std::string interstitial = "ca-app-pub-3940256099942544/1033173712";
    ids.banner = {banner, banner, banner};
    ids.interstitial = {interstitial, interstitial, interstitial};
    ids.rewarded = "ca-app-pub-3940256099942544/5224354917";
    ids.rewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
    ids.appOpenAd = "ca-app-pub-3940256099942544/9257395921";
    ids.native = "ca-app-pub-3940256099942544/2247696110";
    return ids;
}

// The constructors and the destructor are defined here, not in the header, because the header only
// forward-declares BannerView and a unique_ptr needs the complete type to delete it.
AdmobAdsNetwork::AdmobAdsNetwork() = default;
// Only m_ids_android is filled here. m_ids_current, which the requests read, stays empty until
// SetIds or SetTestIds copies a set into it.
AdmobAdsNetwork::AdmobAdsNetwork(Settings settings)
    : m_ids_android(std::move(settings.m_ids_android)), m_bannerSize(settings.m_bannerSize), m_bannerPosition(settings.m_bannerPosition) {}
AdmobAdsNetwork::~AdmobAdsNetwork() = default;

// ---- start ----

void AdmobAdsNetwork::InitializeSDK() {
    MA::MobileAdsSdk::SetiOSAppPauseOnBackground(true);
    AdapterLog("[" + ToString(NetworkName()) + "] Initializing...");
    AdsManager* manager = AdsManager::Instance.Get();
    // Without a manager the audience counts as not child-directed.
    const bool childDirected = manager && manager->TagForChildDirectedTreatment();
    MA::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = childDirected ? MA::TagForChildDirectedTreatment::True : MA::TagForChildDirectedTreatment::False;
    configuration.maxAdContentRating = MA::MaxAdContentRating::G;
    // The age-of-consent tag is set only for users under GDPR and then follows the child-directed
    // flag. For a child-directed app outside GDPR, the first tag is True and this one keeps its
    // default.
    if (manager && manager->IsUserUnderGDPR())
        configuration.tagForUnderAgeOfConsent = childDirected ? MA::TagForUnderAgeOfConsent::True : MA::TagForUnderAgeOfConsent::False;
    // Consent and the request configuration are handed over before Initialize, so both are in
    // place by the time the first ad is requested.
    MediatedNetworksUserConsent::SetConsent();
    MA::MobileAdsSdk::SetRequestConfiguration(configuration);
    // The callback may arrive after the adapter is gone, so it holds a Ref and asks it for the
    // adapter instead of keeping a bare pointer.
    Engine::Ref<AdmobAdsNetwork> self(this);
    MA::MobileAdsSdk::Initialize([self](const MA::InitializationStatus& status) {
        if (AdmobAdsNetwork* a = self.Get()) a->OnSDKInitializedEvent(status);
    });
}

void AdmobAdsNetwork::OnSDKInitializedEvent(const MA::InitializationStatus& /*initStatus*/) {
    OnMainThread([](AdmobAdsNetwork& a, AdsManager&) {
        AdapterLog("[" + ToString(a.NetworkName()) + "] Initialization SUCCESS. Version " + MA::MobileAdsSdk::PluginVersion());
        // Without an argument this is the base class's method, brought in by the using declaration
        // in the header, so the call does not recurse.
        a.OnSDKInitializedEvent();
    });
}

// Both the adapter and the manager are looked up when the work runs, not when it is queued. If
// either is gone the work is dropped without a report. The work gets references that it must not
// keep beyond its own run, and whatever else it needs has to be captured by value.
void AdmobAdsNetwork::OnMainThread(std::function<void(AdmobAdsNetwork&, AdsManager&)> work) {
    Engine::Ref<AdmobAdsNetwork> self(this);
    MA::MainThreadExecutor::ExecuteInUpdate([self, work = std::move(work)] {
        AdmobAdsNetwork* adapter = self.Get();
        AdsManager* manager = AdsManager::Instance.Get();
        if (!adapter || !manager) return;  // gone while the callback waited for its frame
        work(*adapter, *manager);
    });
}

// ---- requests ----

MA::AdRequest AdmobAdsNetwork::RequestBuilder(bool collapsibleBanner) const {
    AdsManager* manager = AdsManager::Instance.Get();
    // The namespace is spelled out because inside the class the plain name RequestBuilder means
    // this method, not the struct that does the building.
    return Quillfen::RequestBuilder{.childDirected = manager && manager->TagForChildDirectedTreatment(),
                                    .collapsibleBanner = collapsibleBanner,
                                    .bannerPosition = m_bannerPosition}
        .Build();
}

// The phase is read at the moment of the request: in HIGH_CPM the result is ids.high, in
// MEDIUM_CPM ids.medium, otherwise ids.normal. A later change of phase does not touch an ad
// already requested. Without a manager the normal unit is used. Only banner and interstitial have
// ids per phase.
std::string AdmobAdsNetwork::SelectAdIdFromCurrentPhase(const PhasesAdIds& ids) const {
    AdsManager* manager = AdsManager::Instance.Get();
    switch (manager ? manager->CurrentAdPhase() : AdPhase::NORMAL_CPM) {
        case AdPhase::HIGH_CPM: return ids.high;
        case AdPhase::MEDIUM_CPM: return ids.medium;
        default: return ids.normal;
    }
}

// Keep this in step with GetDP, which tells the height of the same choice: a change of size in one
// without the other would make the reported height wrong.
MA::AdSize AdmobAdsNetwork::GetBannerSize() const {
    if (m_bannerSize == BannerSize::ADAPTIVE) return MA::AdSize::AnchoredAdaptive(MA::AdSize::FullWidthDp());
    return AdsManager::IsTablet() ? MA::AdSize::Leaderboard() : MA::AdSize::Banner();
}

// An adaptive banner is reported as 90 whatever height the SDK picks for it. The standard sizes
// give 90 for the leaderboard on a tablet and 50 for the normal banner on a phone.
int AdmobAdsNetwork::GetDP() const {
    if (m_bannerSize == BannerSize::ADAPTIVE) return 90;
    return AdsManager::IsTablet() ? 90 : 50;
}

// Full-screen formats share one loader and pass the member that is to receive the ad. Only the
// interstitial unit depends on the revenue phase. Formats this adapter does not know go to the
// base class.
void AdmobAdsNetwork::SystemCreate(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER: CreateBanner(); break;
        case AdFormat::INTERSTITIAL:
            LoadFullScreen(format, &AdmobAdsNetwork::m_interstitialAd, SelectAdIdFromCurrentPhase(m_ids_current.interstitial));
            break;
        case AdFormat::REWARDED: LoadFullScreen(format, &AdmobAdsNetwork::m_rewardedAd, m_ids_current.rewarded); break;
        case AdFormat::REWARDED_INTERSTITIAL:
            LoadFullScreen(format, &AdmobAdsNetwork::m_rewardedInterstitialAd, m_ids_current.rewardedInterstitial);
            break;
        case AdFormat::APP_OPEN_AD: LoadFullScreen(format, &AdmobAdsNetwork::m_appOpenAd, m_ids_current.appOpenAd); break;
        case AdFormat::NATIVE_AD: CreateNativeAd(); break;
        default: AdsNetwork::SystemCreate(format); break;
    }
}

// ---- banner ----

void AdmobAdsNetwork::CreateBanner() {
    // The view of an earlier request goes first: two views would both stay on screen.
    DestroyBannerView();
    const std::string id = SelectAdIdFromCurrentPhase(m_ids_current.banner);
    m_bannerAd = std::make_unique<MA::BannerView>(id, GetBannerSize(), m_bannerPosition);
    MA::BannerView& b = *m_bannerAd;
    // Banner events are reported without a response id, hence the false here and in the reports
    // below.
    b.OnBannerAdLoaded.Subscribe(*this, [this] { Report(AdFormat::BANNER, &AdsManager::BannerOnLoadedEvent, false); });
    b.OnBannerAdLoadFailed.Subscribe(*this, [this](const MA::LoadAdError& e) {
        // The text is copied out now, because the error object belongs to the callback and the
        // work runs in a later frame. The delay also means the view is not destroyed from within
        // its own event.
        const std::string message = e.GetMessage();
        OnMainThread([message](AdmobAdsNetwork& a, AdsManager& m) {
            // A view that failed to load shows nothing: it goes, so the next show asks again.
            a.DestroyBannerView();
            m.BannerOnLoadFailedEvent({.type = AdsNetworkType::ADMOB, .adUnitId = std::nullopt, .error = message});
        });
    });
    b.OnAdImpressionRecorded.Subscribe(*this, [this] { Report(AdFormat::BANNER, &AdsManager::BannerOnImpressionRecordedEvent, false); });
    b.OnAdClicked.Subscribe(*this, [this] { Report(AdFormat::BANNER, &AdsManager::BannerOnClickedEvent, false); });
    // Opened and closed refer to the full-screen content a banner leads to after a tap, not to the
    // banner itself becoming visible or hidden.
    b.OnAdFullScreenContentOpened.Subscribe(*this, [this] { Report(AdFormat::BANNER, &AdsManager::BannerOnShowEvent, false); });
    b.OnAdFullScreenContentClosed.Subscribe(*this, [this] { Report(AdFormat::BANNER, &AdsManager::BannerOnClosedEvent, false); });
    b.OnAdPaid.Subscribe(*this, [this](const MA::AdValue& v) { ReportPaid(AdFormat::BANNER, v); });
    AdsManager* manager = AdsManager::Instance.Get();
    // The load comes last, after all handlers are subscribed, so that no result can arrive
    // unheard. Whether the banner is collapsible is decided per request from the manager's current
    // banner type.
    b.LoadAd(RequestBuilder(manager && manager->currentBanner() == BannerType::COLLAPSIBLE));
}

// Does nothing when there is no view, so callers need not check first. The SDK's view is destroyed
// before the pointer is released, and afterwards IsAdLoaded answers false for the banner.
void AdmobAdsNetwork::DestroyBannerView() {
    if (!m_bannerAd) return;
    m_bannerAd->Destroy();
    m_bannerAd.reset();
}

// ---- full-screen formats ----

template <class Ad>
void AdmobAdsNetwork::LoadFullScreen(AdFormat format, std::shared_ptr<Ad> AdmobAdsNetwork::*field, const std::string& adUnitId) {
    // `field` names the member that will hold the ad, which lets one loader serve four ad types.
    // Nothing is stored until the result arrives, so an ad already in the field remains usable
    // during the load.
    Engine::Ref<AdmobAdsNetwork> self(this);
    Ad::Load(adUnitId, RequestBuilder(false), [self, format, field](std::shared_ptr<Ad> ad, std::optional<MA::LoadAdError> error) {
        AdmobAdsNetwork* adapter = self.Get();
        if (!adapter) return;
        std::optional<std::string> message;
        if (error) message = error->GetMessage();
        // The captured shared_ptr keeps the new ad alive until the main thread takes it over. The
        // error travels as plain text for the same reason.
        adapter->OnMainThread([format, field, ad, message](AdmobAdsNetwork& a, AdsManager& m) {
            const FullScreenHandlers& h = HandlersOf(format);
            if (!ad) {
                // The earlier ad, if any, stays where it is.
                (m.*h.failedToLoad)({.type = AdsNetworkType::ADMOB, .adUnitId = std::nullopt, .error = message.value_or("")});
                return;
            }
            // The order matters: the ad goes into the field first because ResponseIdOf reads the
            // field, and the handlers are subscribed before the manager hears of the load, since
            // it may show the ad at once. This adapter's hold on an earlier ad ends here.
            a.*field = ad;
            a.SubscribeFullScreen(*ad, format);
            (m.*h.loaded)({.type = AdsNetworkType::ADMOB, .adUnitId = a.ResponseIdOf(format), .error = std::nullopt});
        });
    });
}

// Called once for each loaded ad, since handlers belong to the ad object and not to the format.
// The earned reward is missing here because it arrives through the callback given to Show.
void AdmobAdsNetwork::SubscribeFullScreen(MA::FullScreenAd& ad, AdFormat f) {
    const FullScreenHandlers& h = HandlersOf(f);
    ad.OnAdFullScreenContentOpened.Subscribe(*this, [this, f, &h] { Report(f, h.shown, true); });
    ad.OnAdFullScreenContentFailed.Subscribe(*this, [this, f, &h](const MA::AdError& e) { Report(f, h.failedToShow, true, e.GetMessage()); });
    ad.OnAdImpressionRecorded.Subscribe(*this, [this, f, &h] { Report(f, h.impression, true); });
    ad.OnAdFullScreenContentClosed.Subscribe(*this, [this, f, &h] { Report(f, h.closed, true); });
    ad.OnAdClicked.Subscribe(*this, [this, f, &h] { Report(f, h.clicked, true); });
    ad.OnAdPaid.Subscribe(*this, [this, f](const MA::AdValue& v) { ReportPaid(f, v); });
}

// A null result means either that no ad was stored or that the format is not a full-screen one;
// callers treat both alike.
MA::FullScreenAd* AdmobAdsNetwork::AdOf(AdFormat format) const {
    switch (format) {
        case AdFormat::INTERSTITIAL: return m_interstitialAd.get();
        case AdFormat::REWARDED: return m_rewardedAd.get();
        case AdFormat::REWARDED_INTERSTITIAL: return m_rewardedInterstitialAd.get();
        case AdFormat::APP_OPEN_AD: return m_appOpenAd.get();
        default: return nullptr;
    }
}

const MA::FullScreenAd* AdmobAdsNetwork::FullScreenAdOf(AdFormat format) const { return AdOf(format); }

bool AdmobAdsNetwork::IsAdLoaded(AdFormat format) const {
    // A banner counts as loaded from the creation of its view until the view is destroyed. A
    // failed load removes the view and so turns the answer to false.
    if (format == AdFormat::BANNER) return m_bannerAd && !m_bannerAd->IsDestroyed();
    if (format == AdFormat::NATIVE_AD) {
        Engine::Log::Error(std::string("[AdmobAdsSystem.IsNativeAdLoaded]") + NATIVE_NOT_BUILT);
        return false;
    }
    const MA::FullScreenAd* ad = AdOf(format);
    // Having an ad object is not enough: one that was destroyed stays in its field, so the SDK is
    // asked whether it can still be shown.
    return ad && ad->CanShowAd();
}

// With no ad in the field the call does nothing and reports nothing, so IsAdLoaded has to be asked
// beforehand.
void AdmobAdsNetwork::SystemShow(AdFormat format) {
    Engine::Ref<AdmobAdsNetwork> self(this);
    switch (format) {
        case AdFormat::BANNER:
            if (m_bannerAd) m_bannerAd->Show();
            return;
        case AdFormat::INTERSTITIAL:
            if (m_interstitialAd) m_interstitialAd->Show();
            return;
        case AdFormat::APP_OPEN_AD:
            if (m_appOpenAd) m_appOpenAd->Show();
            return;
        case AdFormat::REWARDED:
            if (m_rewardedAd)
                m_rewardedAd->Show([self](const MA::Reward&) {
                    // The type and amount of the SDK's reward are ignored; the manager learns only
                    // that a reward was earned.
                    if (AdmobAdsNetwork* a = self.Get()) a->Report(AdFormat::REWARDED, &AdsManager::RewardedOnEarnedReward, true);
                });
            return;
        case AdFormat::REWARDED_INTERSTITIAL:
            if (m_rewardedInterstitialAd)
                m_rewardedInterstitialAd->Show([self](const MA::Reward&) {
                    if (AdmobAdsNetwork* a = self.Get())
                        a->Report(AdFormat::REWARDED_INTERSTITIAL, &AdsManager::RewardedInterstitialEarnedReward, true);
                });
            return;
        default: AdsNetwork::SystemShow(format); return;
    }
}

// Hiding keeps the view and its ad, so SystemShow can bring it back without a new request.
void AdmobAdsNetwork::SystemHideBanner() {
    if (m_bannerAd) m_bannerAd->Hide();
}

void AdmobAdsNetwork::SystemDestroy(AdFormat format) {
    if (format == AdFormat::BANNER) {
        DestroyBannerView();
        return;
    }
    if (format == AdFormat::NATIVE_AD) {
        AdsNetwork::SystemDestroy(format);
        Engine::Log::Error(std::string("[AdmobAdsSystem.SystemDestroyNativeAd]") + NATIVE_NOT_BUILT);
        return;
    }
    // The reference stays: the destroyed ad no longer counts as loaded.
    if (MA::FullScreenAd* ad = AdOf(format)) ad->Destroy();
}

// Formats without an ad are no problem here, because both the banner path and AdOf allow for a
// missing object.
void AdmobAdsNetwork::DestroyAllAdFormats() {
    for (AdFormat f : AD_FORMATS) SystemDestroy(f);
}

// ---- native ads: not built in ----

void AdmobAdsNetwork::CreateNativeAd() {
    Engine::Log::Error(std::string("[AdmobAdsSystem.SystemCreateNativeAd]") + NATIVE_NOT_BUILT);
    // The request must still end: a create that never answers would hold the one request queue
    // for good. It ends as a load failure.
    OnMainThread([](AdmobAdsNetwork&, AdsManager& m) {
        m.NativeAdOnFailedToLoadEvent({.type = AdsNetworkType::ADMOB, .adUnitId = std::nullopt, .error = "QFN_NATIVE_ADS not defined"});
    });
}

void AdmobAdsNetwork::RegisterNativeAdResources(const NativeAdDisplayObjects&) {
    Engine::Log::Error(std::string("[AdmobAdsSystem.GetNativeAdResources]") + NATIVE_NOT_BUILT);
}

// Always null, so callers must be ready for the absence of resources.
std::shared_ptr<NativeAdResources> AdmobAdsNetwork::RetrieveNativeAdResources() {
    Engine::Log::Error(std::string("[AdmobAdsSystem.RetrieveNativeAdResources]") + NATIVE_NOT_BUILT);
    return nullptr;
}

// ---- reports ----

std::optional<MA::ResponseInfo> AdmobAdsNetwork::ResponseOf(AdFormat format) const {
    // Empty when the format has no ad object. The banner is handled apart because its view is not
    // a FullScreenAd and AdOf does not know it.
    if (format == AdFormat::BANNER) return m_bannerAd ? m_bannerAd->GetResponseInfo() : std::nullopt;
    const MA::FullScreenAd* ad = AdOf(format);
    return ad ? ad->GetResponseInfo() : std::nullopt;
}

std::optional<std::string> AdmobAdsNetwork::ResponseIdOf(AdFormat format) const {
    std::optional<MA::ResponseInfo> info = ResponseOf(format);
    if (!info) return std::nullopt;
    return info->GetResponseId();
}

// A null handler means the event has no counterpart in the manager and is dropped. The arguments
// are captured by value, as the call happens in a later frame.
void AdmobAdsNetwork::Report(AdFormat format, Handler handler, bool withResponseId, std::optional<std::string> error) {
    if (!handler) return;
    OnMainThread([format, handler, withResponseId, error](AdmobAdsNetwork& a, AdsManager& m) {
        // The ad in the field when the event runs gives the id.
        (m.*handler)({.type = AdsNetworkType::ADMOB, .adUnitId = withResponseId ? a.ResponseIdOf(format) : std::nullopt, .error = error});
    });
}

// The value is copied into the work, while the response info is read when the work runs, from the
// ad then in the field.
void AdmobAdsNetwork::ReportPaid(AdFormat format, const MA::AdValue& value) {
    OnMainThread([format, value](AdmobAdsNetwork& a, AdsManager& m) {
        const std::optional<MA::ResponseInfo> info = a.ResponseOf(format);
        // A value of 12500 micro-units in USD leaves here as revenue 0.0125 with currency USD. If
        // there is no response info the revenue is still reported, only without network name and
        // ad unit id.
        AdRevenueData data;
        data.platform = "Admob";
        data.currency = value.CurrencyCode();
        // Micro-units to whole units in single precision, as the revenue reports have it.
        data.revenue = static_cast<double>(static_cast<float>(value.Value()) / 1000000.f);
        if (info) data.networkName = info->GetMediationAdapterClassName();
        m.AdOnPaidEvent({.type = AdsNetworkType::ADMOB, .adUnitId = info ? std::optional<std::string>(info->GetResponseId()) : std::nullopt, .error = std::nullopt}, data);
    });
}

}  // namespace Quillfen
