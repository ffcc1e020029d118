/*
 * Answers ad loads from one process-wide state and from settings in the SDK behaviour file. A
 * format's settings go into a decision step that logs the request with the configuration in force,
 * then returns an error or, for a fill, nothing. Response ids and the count of answers come from
 * separate calls that share the same state. Initialisation is a timer that sets a flag and then
 * calls back; the decision step does not look at that flag.
 */
#include "platform/sdk/mobileads/MobileAds.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/sdk/common/AdRequestLog.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/mobileads/MobileAdsService.h"

namespace Engine::MobileAds {

namespace {

constexpr const char* PLUGIN_VERSION = "9.2.0-stand-in";

struct Service {
    bool initializeCalled = false;
    bool initialized = false;
    RequestConfiguration configuration;
    bool pauseOnBackground = false;
    uint64_t responses = 0;
    uint64_t answers = 0;
    Sdk::FillDice dice{Detail::SECTION};
};
Service& S() {
    static Service s;
    return s;
}

}  // namespace

const char* ToString(TagForChildDirectedTreatment tag) {
    switch (tag) {
        case TagForChildDirectedTreatment::True: return "True";
        case TagForChildDirectedTreatment::False: return "False";
        case TagForChildDirectedTreatment::Unspecified: break;
    }
    return "Unspecified";
}

const char* ToString(TagForUnderAgeOfConsent tag) {
    switch (tag) {
        case TagForUnderAgeOfConsent::True: return "True";
        case TagForUnderAgeOfConsent::False: return "False";
        case TagForUnderAgeOfConsent::Unspecified: break;
    }
    return "Unspecified";
}

const char* ToString(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::G: return "G";
        case MaxAdContentRating::PG: return "PG";
        case MaxAdContentRating::T: return "T";
        case MaxAdContentRating::MA: return "MA";
        case MaxAdContentRating::Unspecified: break;
    }
    return "Unspecified";
}

int AdSize::FullWidthDp() {
    // One dp is one pixel at 160 dpi, so 1080 pixels at 420 dpi give density 2.625 and 411 dp. A
    // dpi of 0 counts as density 1, which avoids dividing by zero.
    const float density = Screen::dpi() > 0 ? Screen::dpi() / 160.f : 1.f;
    return std::max(1, static_cast<int>(static_cast<float>(Screen::width()) / density));
}

AdSize AdSize::AnchoredAdaptive(int widthDp) {
    // The height the SDK picks for a width: about a sixth of it, 50 to 90 dp, never more than
    // a sixth of the screen's height (landscape phones).
    const float density = Screen::dpi() > 0 ? Screen::dpi() / 160.f : 1.f;
    const int screenHeightDp = static_cast<int>(static_cast<float>(Screen::height()) / density);
    int height = std::clamp(widthDp / 6, 50, 90);
    // The floor of 50 wins over the screen limit. A width of 800 gives 133, clamped to 90; a
    // screen 360 dp high limits that to 60, while one 240 dp high would allow 40 and is lifted to
    // 50.
    height = std::min(height, std::max(50, screenHeightDp / 6));
    return {widthDp, height};
}

void MobileAdsSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Service& s = S();
    // A repeated call is logged but not refused: it goes on below like the first, with its own
    // callback.
    if (s.initializeCalled && !s.initialized) {
        Log::Warning("[MobileAds] Initialize called again while starting");
    }
    s.initializeCalled = true;
    const std::string start = Sdk::BehaviourText(Detail::SECTION, "start", "ok");
    // The callback is dropped without a call, and the initialized flag stays as it was.
    if (start == "never") {
        Log::Info("[MobileAds] initialisation never completes (SDK behaviour \"start\": \"never\")");
        return;
    }
    if (start != "ok") Log::Warning("[MobileAds] unknown \"start\" value '" + start + "' in the SDK behaviour file; ok");
    Sdk::After(Sdk::BehaviourNumber(Detail::SECTION, "startSeconds", 0.5), [cb = std::move(onComplete)] {
        // Set before the callback runs, so code inside it already sees IsInitialized return true.
        S().initialized = true;
        InitializationStatus status;
        status.adapterReady["MobileAdsTestAdapter"] = true;
        if (cb) cb(status);
    });
}

bool MobileAdsSdk::IsInitialized() { return S().initialized; }
// Replaces the whole configuration: to change one field, copy the current one, edit the copy and
// pass it back.
void MobileAdsSdk::SetRequestConfiguration(const RequestConfiguration& configuration) { S().configuration = configuration; }
const RequestConfiguration& MobileAdsSdk::GetRequestConfiguration() { return S().configuration; }
void MobileAdsSdk::SetiOSAppPauseOnBackground(bool pause) { S().pauseOnBackground = pause; }
bool MobileAdsSdk::iOSAppPauseOnBackground() { return S().pauseOnBackground; }
std::string MobileAdsSdk::PluginVersion() { return PLUGIN_VERSION; }
uint64_t MobileAdsSdk::LoadAnswersGiven() { return S().answers; }

void MobileAdsSdk::ResetStandIn() {
    S() = Service{};
}

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) { Sdk::PostToMainThread(std::move(action)); }

namespace Detail {

namespace {
// Starting values that BehaviourOf hands to the reader of the behaviour file. Revenue is in
// millionths of a currency unit, so 12000 is 0.012. An unlisted format keeps the defaults of
// TestAdBehaviour.
Sdk::TestAdBehaviour DefaultsOf(const std::string& format) {
    Sdk::TestAdBehaviour d;
    if (format == "banner") {
        d.revenueMicros = 300;
    } else if (format == "interstitial") {
        d.revenueMicros = 6000;
        d.closeButtonSeconds = 3;
        d.closeSeconds = 5;
    } else if (format == "rewarded" || format == "rewardedInterstitial") {
        d.revenueMicros = format == "rewarded" ? 12000 : 9000;
        d.durationSeconds = format == "rewarded" ? 15 : 10;
        d.closeButtonSeconds = 5;
        d.closeSeconds = d.durationSeconds + 1;
    } else if (format == "appOpen") {
        d.revenueMicros = 4000;
        d.closeButtonSeconds = 1;
        d.closeSeconds = 3;
    }
    return d;
}
}  // namespace

Sdk::TestAdBehaviour BehaviourOf(const char* format) { return Sdk::ReadTestAdBehaviour(SECTION, format, DefaultsOf(format)); }

std::optional<LoadAdError> Answer(const char* format, const std::string& adUnitId, const AdRequest& request, const Sdk::TestAdBehaviour& b) {
    const RequestConfiguration& c = S().configuration;
    // Recorded before the checks, so requests that end in an error are in the log too.
    Sdk::AdRequestLog::Record({.sdk = SECTION,
                               .format = format,
                               .adUnit = adUnitId,
                               .extras = request.Extras(),
                               .settingsName = "configuration",
                               .settings = {{"tagForChildDirectedTreatment", ToString(c.tagForChildDirectedTreatment)},
                                            {"tagForUnderAgeOfConsent", ToString(c.tagForUnderAgeOfConsent)},
                                            {"maxAdContentRating", ToString(c.maxAdContentRating)}}});
    if (adUnitId.empty()) return LoadAdError{static_cast<int>(AdErrorCode::InvalidRequest), "Invalid request: the ad unit id is empty."};
    // Zero is a real code (InternalError), so a negative value means no forced error. An empty ad
    // unit id beats a forced error, and the dice are asked only when neither applies.
    if (b.loadError >= 0) return LoadAdError{b.loadError, b.loadErrorMessage};
    if (!S().dice.Filled(b.fill)) return LoadAdError{static_cast<int>(AdErrorCode::NoFill), "No fill."};
    return std::nullopt;
}

ResponseInfo NewResponse(const char* format) {
    char id[48];
    // Counts before printing, so a first banner gets test-banner-000001. With the longest
    // documented format, rewardedInterstitial, even a twenty-digit number makes 46 characters,
    // which fits the buffer with its terminator.
    std::snprintf(id, sizeof id, "test-%s-%06llu", format, static_cast<unsigned long long>(++S().responses));
    return {id, "MobileAdsTestAdapter"};
}

void LoadAnswered() { ++S().answers; }



}  // namespace Detail

}  // namespace Engine::MobileAds
