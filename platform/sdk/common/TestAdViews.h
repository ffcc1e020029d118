#pragma once
// Test ads as the ad SDKs draw them over the app, each clearly marked "Test ad": a banner strip
// (or, for a collapsible banner, a larger panel with a collapse button) and full-screen ads with
// a close button that appears after a while, a reward countdown, or a way back to the app.
// They live on their own canvas above the game and its popups (below consent and review cards)
// and survive scene loads; their SDK destroys them.
//
// Buttons (object names), for people's stand-ins: "TestAdClose", "TestAdCollapse",
// "TestAdLearnMore" (the full-screen ad's call to action), "TestAdBanner" (the banner's) and the
// text "TestAdCountdown", on screen while a reward is still counting down.
#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::Sdk {

inline constexpr const char* TEST_AD_CLOSE_BUTTON = "TestAdClose";
inline constexpr const char* TEST_AD_COLLAPSE_BUTTON = "TestAdCollapse";
inline constexpr const char* TEST_AD_COUNTDOWN = "TestAdCountdown";

// Where a banner sits on the screen.
enum class TestBannerPlace { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct TestBannerLook {
    std::string caption;      // "320x50 banner", ...
    int widthPx = 320;
    int heightPx = 50;
    TestBannerPlace place = TestBannerPlace::Bottom;
    // A collapsible banner opens as a panel this high and folds to the strip.
    bool collapsible = false;
    int expandedHeightPx = 0;
    // Folds by itself this long after it is first shown (negative: only by its button).
    double collapseSeconds = -1;
    std::function<void()> onClick{};
    std::function<void()> onCollapse{};
};

// Built hidden; shown and hidden with SetActive on the returned object.
GameObject& BuildTestBanner(const TestBannerLook& look);

struct TestFullScreenLook {
    std::string kind;                 // "Interstitial", "Rewarded", "Rewarded interstitial", "App open"
    double closeButtonSeconds = 3;    // until the close button appears
    double countdownSeconds = 0;      // a reward countdown (0: none); the close button waits for it
    double closeItselfSeconds = -1;   // closes by itself this long after it appeared (negative: never)
    // The ad's own screen covers the app, which goes to the background until it closes (as the
    // ad activities of interstitial and rewarded ads do); an app-open ad comes with the return.
    bool pausesApp = false;
    // Runs once, when the ad goes away; `ranToEnd` tells whether a countdown finished.
    std::function<void(bool ranToEnd)> onClosed{};
    std::function<void()> onClick{};
};

// Shown at once; it destroys itself when it closes (its button, the back key, or by itself).
GameObject& BuildTestFullScreenAd(const TestFullScreenLook& look);

}  // namespace Engine::Sdk
