// The app-open loading screen: both start reactions in one frame with the overlay hidden, and
// the waiting flow a build may start.
#include <gtest/gtest.h>

#include "ads/AppOpenAdLoading.h"
#include "tests/ads/AdsShowFixture.h"

using namespace Quillfen;

namespace {

// Both handlers append to one list with the frame number in the text, so a test can check order
// and frame together.
struct Loading : AdsTest::AdsShowBase {
    std::vector<std::string> calls;
    Engine::GameObject* overlay = nullptr;

    AppOpenAdLoading& Place() {
        // The overlay reference and both handlers are attached before EndBatch, because the
        // component acts as the batch closes: the first test finds the overlay hidden right after
        // Place, before any step.
        Engine::World::Get().BeginBatch();  // as the splash builds it
        Engine::GameObject& go = h.Create("Splash");
        overlay = &h.Create("Overlay", &go.transform());
        auto& loading = go.AddComponent<AppOpenAdLoading>();
        loading.loadingOverlay = Engine::Ref<Engine::GameObject>(overlay);
        loading.m_StopApp.Subscribe([this] { calls.push_back("stop " + std::to_string(Engine::Time::frameCount())); });
        loading.m_InitApp.Subscribe([this] { calls.push_back("init " + std::to_string(Engine::Time::frameCount())); });
        Engine::World::Get().EndBatch();
        return loading;
    }
};

}  // namespace

TEST_F(Loading, StopThenInitInTheSameFrameWithTheOverlayHidden) {
    for (bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "with the ads manager" : "without the ads manager");
        calls.clear();
        if (withManager) StartWith({AdFormat::APP_OPEN_AD});
        Place();
        EXPECT_FALSE(overlay->activeSelf());
        h.Step();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].substr(0, 5), "stop ");
        // Cutting five characters removes "stop ", so "stop 12" leaves 12 and the second entry
        // must read "init 12".
        EXPECT_EQ(calls[1], "init " + calls[0].substr(5)) << "same frame";
        EXPECT_FALSE(overlay->activeSelf());
    }
}

TEST_F(Loading, WaitingFlowShowsALoadedAdAndGoesOnWhenItCloses) {
    StartWith({AdFormat::APP_OPEN_AD});
    h.Step();
    Load(AdFormat::APP_OPEN_AD);
    AppOpenAdLoading& loading = Place();
    h.Step();
    // The step above let the ordinary start reactions fire; they are dropped here so that later
    // counts hold only what the waiting flow raises.
    calls.clear();
    loading.StartSequence(loading.WaitForAppOpenAd());
    EXPECT_TRUE(overlay->activeSelf());
    h.RunSeconds(0.9f);
    EXPECT_EQ(Shows(AdFormat::APP_OPEN_AD), 0);
    h.RunSeconds(0.2f);
    EXPECT_EQ(Shows(AdFormat::APP_OPEN_AD), 1) << "shown a second after the overlay";
    h.RunSeconds(5);
    EXPECT_TRUE(calls.empty()) << "waits for the close";
    Close(AdFormat::APP_OPEN_AD);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Loading, WaitingFlowShowsAnAdThatLoadsInTimeElseGoesOnAfterTheLimit) {
    StartWith({AdFormat::APP_OPEN_AD});
    AppOpenAdLoading& loading = Place();
    h.Step();
    calls.clear();
    // Setting the limit after the start but before the flow is enough for it to count: the checks
    // at 2.9 s and 3.1 s lie on either side of it.
    loading.m_maxTimeInSeconds = 3;
    loading.StartSequence(loading.WaitForAppOpenAd());
    h.RunSeconds(2.9f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(overlay->activeSelf());
    h.RunSeconds(0.2f);
    EXPECT_EQ(calls.size(), 1u) << "nothing loaded within the limit";
    EXPECT_FALSE(overlay->activeSelf());

    calls.clear();
    loading.StartSequence(loading.WaitForAppOpenAd());
    h.RunSeconds(1);
    Load(AdFormat::APP_OPEN_AD);
    EXPECT_EQ(Shows(AdFormat::APP_OPEN_AD), 1) << "shown as soon as it loads";
    // The ad opened at 1 s, so this run ends at 4 s, past the 3 s limit with the ad still open.
    h.RunSeconds(3);
    EXPECT_TRUE(calls.empty()) << "the time-out does not cut a showing ad short";
    Close(AdFormat::APP_OPEN_AD);
    EXPECT_EQ(calls.size(), 1u);
}
