#pragma once
// A banner view of the mobile ads SDK stand-in: created for an ad unit, a size and a position,
// loaded with a request, then shown, hidden and destroyed. A request with the extra
// "collapsible" ("top" or "bottom") opens as a larger panel that folds to the strip with its
// collapse button. The first show after each load records an impression and a paid event.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/mobileads/MobileAds.h"

namespace Engine::MobileAds {

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsDestroyed() const;
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    std::optional<ResponseInfo> GetResponseInfo() const;
    const std::string& AdUnitId() const;
    AdPosition Position() const;

    Event<> OnBannerAdLoaded;
    Event<const LoadAdError&> OnBannerAdLoadFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdValue&> OnAdPaid;

    // For tests and people's stand-ins: the drawn view is on screen, and opened as a panel.
    bool IsVisibleOnScreen() const;
    bool IsExpanded() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Engine::MobileAds
