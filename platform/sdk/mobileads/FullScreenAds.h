#pragma once
// The full-screen ads of the mobile ads SDK stand-in. Each format loads with a static Load
// (ad unit, request, callback with the ad or a load error); a loaded ad shows once, drawn over
// the app as a test ad, and reports opened, impression, paid, clicked and closed (or failed to
// show). Rewarded kinds take a reward callback that runs only when the ad ran to the end.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/mobileads/MobileAds.h"

namespace Engine::MobileAds {

enum class FullScreenFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

class FullScreenAd {
public:
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    bool CanShowAd() const;
    void Destroy();
    bool IsDestroyed() const;
    std::optional<ResponseInfo> GetResponseInfo() const;
    const std::string& AdUnitId() const;
    FullScreenFormat Format() const;

    Event<> OnAdFullScreenContentOpened;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdFullScreenContentClosed;
    Event<> OnAdClicked;
    Event<const AdValue&> OnAdPaid;

    // For tests: the ad is on screen now.
    bool IsShowing() const;

    struct State;

protected:
    explicit FullScreenAd(std::shared_ptr<State> state);
    void ShowAd(std::function<void(const Reward&)> onReward);
    static void LoadAd(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
                       std::function<void(std::shared_ptr<State>, std::optional<LoadAdError>)> done);
    // Loads and hands the caller an ad of the derived kind.
    template <class Ad>
    static void LoadAs(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
                       std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
        LoadAd(format, adUnitId, request, [cb = std::move(callback)](std::shared_ptr<State> st, std::optional<LoadAdError> e) {
            if (cb) cb(st ? std::shared_ptr<Ad>(new Ad(std::move(st))) : nullptr, std::move(e));
        });
    }
    std::shared_ptr<State> _state;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowAd(nullptr); }
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(const Reward&)> onReward) { ShowAd(std::move(onReward)); }
    using FullScreenAd::FullScreenAd;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(const Reward&)> onReward) { ShowAd(std::move(onReward)); }
    using FullScreenAd::FullScreenAd;
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowAd(nullptr); }
    using FullScreenAd::FullScreenAd;
};

}  // namespace Engine::MobileAds
