#pragma once
// Stand-in for the mobile ads SDK: initialisation with a completion callback, the request
// configuration that applies to every request, ad requests with text extras, and the ad objects
// of each format (BannerView.h, FullScreenAds.h). Answers come on a later frame; the app moves
// every callback to its main thread with MainThreadExecutor, as with the real SDK, whose
// callbacks may come on any thread.
//
// Every ad is a test ad drawn over the app (platform/sdk/common/TestAdViews.h); every request is
// recorded in <data folder>/ad_requests.jsonl with the request configuration in force.
//
// Behaviour ("mobileAds" section of --sdk; per format under "banner", "interstitial",
// "rewarded", "rewardedInterstitial", "appOpen", see common/TestAds.h for the format keys):
//   "start": "ok" | "never" (ok)   "never": the completion callback never comes
//   "startSeconds" (0.5)           until initialisation completes
//   "seed" (1)                     of the fill dice
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine::MobileAds {

enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };
enum class TagForUnderAgeOfConsent { Unspecified = -1, False = 0, True = 1 };
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
const char* ToString(TagForChildDirectedTreatment tag);
const char* ToString(TagForUnderAgeOfConsent tag);
const char* ToString(MaxAdContentRating rating);

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
};

class AdRequest {
public:
    void AddExtra(const std::string& key, const std::string& value) { _extras[key] = value; }
    const std::map<std::string, std::string>& Extras() const { return _extras; }

private:
    std::map<std::string, std::string> _extras;
};

// Where a banner is anchored on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// In density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    static AdSize Banner() { return {320, 50}; }
    static AdSize Leaderboard() { return {728, 90}; }
    // The anchored adaptive size for the current orientation at the given width.
    static AdSize AnchoredAdaptive(int widthDp);
    // Full screen width in the current orientation.
    static int FullWidthDp();
};

// Error codes of loads and shows.
enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AlreadyUsed = 4, NotReady = 5 };

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.mobileads.stand-in";
    const std::string& GetMessage() const { return message; }
    int GetCode() const { return code; }
};
using LoadAdError = AdError;

enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

// What an impression earned.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
    int64_t Value() const { return valueMicros; }
    const std::string& CurrencyCode() const { return currencyCode; }
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    const std::string& GetResponseId() const { return responseId; }
    const std::string& GetMediationAdapterClassName() const { return mediationAdapterClassName; }
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// The SDK's adapter status as the completion callback reports it.
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

class MobileAdsSdk {
public:
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& GetRequestConfiguration();
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
    static std::string PluginVersion();

    // For tests: how many load answers (ads or errors) the SDK has handed to callers so far.
    static uint64_t LoadAnswersGiven();
    static void ResetStandIn();
};

// Runs an action during the next engine frame, on the main thread; safe from any thread.
class MainThreadExecutor {
public:
    static void ExecuteInUpdate(std::function<void()> action);
};

}  // namespace Engine::MobileAds
