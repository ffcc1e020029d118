// The test ads in a window, one after the other, for looking at them (and for screenshots with
// --screenshot): a collapsible banner, a normal banner, an interstitial with its late close
// button, a rewarded ad counting down and an app-open ad. It is the app with one more scene,
// "AdsShowcase", started in its place:
//   xvfb-run build/release/ads_showcase --seconds 50 --screenshot 6:collapsible.png ...
// The timeline (seconds after the ads manager passed) is written to the log.
#include "ads/AdsManager.h"
#include "app/AppRunner.h"
#include "app/GameDescription.h"
#include "game/main/SceneParts.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/routine/Sequence.h"
#include "platform/sdk/common/TestAdViews.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Managers.h"

#include <cstdio>

using namespace Engine;

namespace {

// Gives the first active, enabled button with this name, or null. A button that is hidden or not
// yet created counts as absent, so callers must check the result.
Button* Find(const char* name) {
    for (auto* b : FindObjectsOfType<Button>())
        if (b->gameObject().name() == name && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// Plays the timeline as one sequence begun in Start. It keeps no state of its own between steps:
// each button is looked up again by name when its tap is due.
class AdsShowcase : public Component {
public:
    void Start() override { StartSequence(Run()); }

private:
    // Does nothing when the button isn't there, so a missing button skips one tap and the timeline
    // carries on.
    Sequence Tap(const char* name) {
        Button* b = Find(name);
        if (!b) co_return;
        // The point is worked out once, before the press. The release reuses it and never touches
        // b again, since the button may be gone after the wait.
        const Vector2 at = UI::PointerDriver::CenterOf(dynamic_cast<RectTransform&>(b->transform()));
        UI::PointerDriver::Press(at);
        co_await WaitForSecondsRealtime(0.1f);
        UI::PointerDriver::Release(at);
        co_await NextFrame{};
    }
    void Mark(const std::string& what) { Log::Info("[AdsShowcase] " + what); }

    // The waits add up to 43 s and the four taps add 0.1 s each, so "done" comes about 43.4 s
    // after the manager is initialized. A run must last longer than that plus the start-up time to
    // show everything.
    Sequence Run() {
        // Instance is tested for null before it is used, and the reference below is taken only
        // once this has passed. If the manager never initializes, the sequence stays here and no
        // mark is logged.
        co_await WaitUntil([] { return Quillfen::AdsManager::Instance && Quillfen::AdsManager::Instance->IsInitialized(); });
        Quillfen::AdsManager& ads = *Quillfen::AdsManager::Instance;
        co_await WaitForSecondsRealtime(2.f);  // every full-screen format loaded
        Mark("collapsible banner");
        ads.ShowBanner(true);
        co_await WaitForSecondsRealtime(6.f);
        co_await Tap(Sdk::TEST_AD_COLLAPSE_BUTTON);
        Mark("collapsible banner folded");
        co_await WaitForSecondsRealtime(3.f);
        ads.DestroyBanner();
        ads.ShowBanner(false);
        Mark("normal banner");
        co_await WaitForSecondsRealtime(4.f);
        Mark("interstitial");
        ads.ShowInterstitialAd();
        // Must be longer than the close button's delay, or the tap finds nothing and the ad is
        // still up when the rewarded one is asked for.
        co_await WaitForSecondsRealtime(5.f);
        co_await Tap(Sdk::TEST_AD_CLOSE_BUTTON);
        co_await WaitForSecondsRealtime(2.f);
        Mark("rewarded");
        ads.ShowRewarded(gameObject(), [this] { Mark("reward earned"); });
        // Has to outlast the countdown: closing the ad earlier earns no reward, and "reward
        // earned" would be missing from the log.
        co_await WaitForSecondsRealtime(16.f);
        co_await Tap(Sdk::TEST_AD_CLOSE_BUTTON);
        co_await WaitForSecondsRealtime(2.f);
        Mark("app-open ad");
        ads.ShowAppOpenAd();
        co_await WaitForSecondsRealtime(3.f);
        co_await Tap(Sdk::TEST_AD_CLOSE_BUTTON);
        Mark("done");
    }
};

void BuildShowcase() {
    InstantiateManagers();
    MainGame::SceneParts::MainCamera();
    EventSystem::EnsureExists();
    Canvas& canvas = UI::Canvas({.name = "ShowcaseCanvas", .scaler = {.referenceResolution = {1280, 720}, .match = 0.5f}});
    UI::Image(canvas.transform(), {.rect = {.name = "Sky"}, .color = {0.55f, 0.80f, 0.96f, 1}});
    UI::Text(canvas.transform(), {.rect = {.name = "Title", .anchor = UI::Anchor::Center, .size = {900, 120}},
                                  .text = "The game would be here",
                                  .fontSize = 48,
                                  .bold = true,
                                  .color = {1, 1, 1, 1},
                                  .alignment = TextAnchor::MiddleCenter});
    World::Get().CreateObject("Showcase").AddComponent<AdsShowcase>();
}

}  // namespace

int main(int argc, char** argv) {
    Application::Describe(GameDescription());
    LaunchOptions options;
    std::string error;
    bool help = false;
    if (!LaunchOptions::Parse(argc, argv, options, error, help)) {
        std::fprintf(stderr, "ads_showcase: %s\n", error.c_str());
        return 2;
    }
    SceneManager::RegisterScene("AdsShowcase", 4, [](Scene&) { BuildShowcase(); });
    // Set after parsing, so it replaces a scene chosen on the command line while the other options
    // reach RunApp as given.
    options.scene = "AdsShowcase";
    return RunApp(options);
}
