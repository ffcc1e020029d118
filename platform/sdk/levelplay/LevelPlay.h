#pragma once
// Stand-in for the LevelPlay mediation SDK: metadata set before start, initialisation with an app
// key and its completion event, integration validation, one banner, one interstitial and one
// rewarded video kept inside the SDK with their event sets, and impression data with revenue.
// Events are raised on the main thread, on a later frame, as the SDK's own dispatcher does.
//
// Every ad is a test ad drawn over the app (platform/sdk/common/TestAdViews.h); every load is
// recorded in <data folder>/ad_requests.jsonl with the metadata in force.
//
// Behaviour ("levelPlay" section of --sdk; per format under "banner", "interstitial",
// "rewarded", see common/TestAds.h for the format keys):
//   "start": "ok" | "never" (ok)   "never": initialisation never completes
//   "startSeconds" (0.8)           until the completion event
//   "seed" (1)                     of the fill dice
#include <map>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace Engine::LevelPlay {

struct AdInfo {
    std::string adUnit;     // "banner", "interstitial", "rewarded_video"
    std::string adNetwork;
    std::string instanceId;
    std::string instanceName;
    std::string auctionId;
};

struct Error {
    int code = 0;
    std::string description;
    int GetCode() const { return code; }
    const std::string& GetDescription() const { return description; }
};

struct Placement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

struct ImpressionData {
    std::string auctionId, adUnit, adNetwork, instanceName, instanceId, placement, country, precision;
    std::optional<double> revenue{};
};

enum class BannerPosition { TOP = 1, BOTTOM = 2 };

struct BannerSize {
    enum class Kind { BANNER, LARGE, RECTANGLE, SMART };
    Kind kind = Kind::SMART;
    static BannerSize Banner() { return {Kind::BANNER}; }
    static BannerSize Large() { return {Kind::LARGE}; }
    static BannerSize Rectangle() { return {Kind::RECTANGLE}; }
    static BannerSize Smart() { return {Kind::SMART}; }
    bool operator==(const BannerSize&) const = default;
};

struct BannerEvents {
    Event<const AdInfo&> onAdLoadedEvent;
    Event<const Error&> onAdLoadFailedEvent;
    Event<const AdInfo&> onAdClickedEvent;
    Event<const AdInfo&> onAdScreenPresentedEvent;
    Event<const AdInfo&> onAdScreenDismissedEvent;
    Event<const AdInfo&> onAdLeftApplicationEvent;
};

struct InterstitialEvents {
    Event<const AdInfo&> onAdReadyEvent;
    Event<const Error&> onAdLoadFailedEvent;
    Event<const AdInfo&> onAdOpenedEvent;
    Event<const AdInfo&> onAdClickedEvent;
    Event<const AdInfo&> onAdShowSucceededEvent;
    Event<const Error&, const AdInfo&> onAdShowFailedEvent;
    Event<const AdInfo&> onAdClosedEvent;
};

struct RewardedVideoEvents {
    Event<const AdInfo&> onAdOpenedEvent;
    Event<const AdInfo&> onAdClosedEvent;
    Event<const AdInfo&> onAdAvailableEvent;
    Event<> onAdUnavailableEvent;
    Event<const Error&, const AdInfo&> onAdShowFailedEvent;
    Event<const Placement&, const AdInfo&> onAdRewardedEvent;
    Event<const Placement&, const AdInfo&> onAdClickedEvent;
};

class LevelPlaySdk {
public:
    // Metadata is read when the SDK starts; a value set later is kept but does not apply
    // to this run (with a warning).
    static void SetMetaData(const std::string& key, const std::string& value);
    static const std::map<std::string, std::string>& MetaData();
    static void ValidateIntegration();
    static void Init(const std::string& appKey);
    static bool IsInitialized();

    static Event<>& onSdkInitializationCompletedEvent();
    static Event<const ImpressionData&>& onImpressionDataReadyEvent();
    static BannerEvents& Banner();
    static InterstitialEvents& Interstitial();
    static RewardedVideoEvents& RewardedVideo();

    static void LoadBanner(const std::optional<BannerSize>& size, BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool IsBannerOnScreen();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    static void LoadRewardedVideo();
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static std::string PluginVersion();
    static std::string EngineVersion();

    static void ResetStandIn();
};

// The banner height (dp) the SDK gives a size; a missing or smart size follows the screen.
int BannerHeightDp(const std::optional<BannerSize>& size);

}  // namespace Engine::LevelPlay
