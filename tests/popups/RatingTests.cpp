#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/review/ReviewManager.h"
#include "popups/RateNativo.h"
#include "popups/RatePopup.h"
#include "tests/popups/RemotePopupsFixture.h"

using namespace Engine;
using Engine::Review::ReviewManager;
using Quillfen::RateNativo;
using Quillfen::RatePopup;

namespace {

const std::string STORE_PAGE = "https://play.google.com/store/apps/details?id=com.quillfen.balloons";

class Rating : public Testing::RemotePopupsTest {
protected:
    RateNativo* rate = nullptr;
    Button* rateButton = nullptr;
    Button* neverButton = nullptr;
    Button* laterButton = nullptr;

    void Review(const std::string& section) {
        Sdk::SetBehaviourJson(R"({"review": )" + section + "}");
    }
    void MakeRating() {
        MakeManagers(Settings(), false, true);
        rate = &managers->AddComponent<RateNativo>();
        h.Step();
    }
    // The remote rating popup of a game scene, offered at every end of a game.
    void MakeRatePopup() {
        auto& go = h.Create("RemoteRatePopup");
        auto& canvas = go.AddComponent<Canvas>();
        auto& popup = go.AddComponent<Quillfen::Popup>();
        popup.SetCanvas(&canvas);
        popup.OnOpen.Subscribe(popup, [this] { opened.push_back("rate"); });
        // The buttons are children of the popup's object, so they share its lifetime.
        auto button = [&](const char* name) { return &h.Create(name, &go.transform()).AddComponent<Button>(); };
        rateButton = button("Rate");
        laterButton = button("Later");
        neverButton = button("Never");
        go.AddComponent<RatePopup>(Quillfen::RemoteConfigPopup::Setup{.popup = &popup, .popupName = "rate", .priority = 10},
                                   RatePopup::Buttons{.rateButton = rateButton, .notShowAgainButton = neverButton, .closeButtons = {laterButton}});
    }
    // Counts log lines, and a request's line comes with its answer: right after a second Rate()
    // the count still shows the first request alone.
    int Flows() { return h.Log().Count("[Review] RequestReviewFlow"); }
};

}  // namespace

TEST_F(Rating, AShownCardOpensNoStorePage) {
    Review(R"({"requestSeconds": 0.1, "launchSeconds": 0.1})");
    MakeRating();
    rate->Rate();
    rate->Rate();  // during the flow: ignored
    ASSERT_TRUE(StepUntil([] { return ReviewManager::IsCardShown(); }));
    // Two seconds are far longer than the store page's delay of a quarter second, so a page opened
    // by a timer behind the card would be found below. The second after the answer serves the same
    // end.
    h.RunSeconds(2);  // the player looks at the card
    ReviewManager::SubmitCard(5);
    h.RunSeconds(1);
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_FALSE(rate->isFlowRunning());
    // Rate() was called twice, but the second call fell inside the running flow and made no
    // request.
    EXPECT_EQ(Flows(), 1);
}

// The card covers the app: its back key answers the card and reaches no popup of the app.
TEST_F(Rating, TheBackKeyOnAShownCardLeavesTheAppsPopupsAlone) {
    Review(R"({"requestSeconds": 0.1, "launchSeconds": 0.1})");
    MakeRating();
    auto& below = MakePopup("below", 1);
    // Opened directly, without a moment: the test needs some popup on the stack that the back key
    // would close if the key got through.
    below.popup()->Open();
    rate->Rate();
    ASSERT_TRUE(StepUntil([] { return ReviewManager::IsCardShown(); }));
    Input::FeedKey(KeyCode::Escape, true);
    h.Step();
    Input::FeedKey(KeyCode::Escape, false);
    h.Step();
    EXPECT_TRUE(h.Log().Contains("[Review] review card answered: not now"));
    EXPECT_TRUE(below.popup()->isOpen());
}

TEST_F(Rating, ACardNotShownOpensTheStorePageAQuarterSecondAfterTheLaunchEnds) {
    Review(R"({"card": "not_shown", "requestSeconds": 0.1, "launchSeconds": 0.3})");
    MakeRating();
    rate->Rate();
    ASSERT_TRUE(StepUntil([&] { return h.Log().Contains("[Review] LaunchReviewFlow: no review card this time"); }));
    const float launchEnded = Time::time();
    ASSERT_TRUE(StepUntil([] { return !Application::OpenedUrls().empty(); }));
    // Time moves in frames of 1/60 s, so the quarter second is about 15 frames; the margin of one
    // and a half frames allows for the page opening on the frame after the delay has run out.
    EXPECT_NEAR(Time::time() - launchEnded, RateNativo::STORE_PAGE_DELAY, 1.5f / 60);
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{STORE_PAGE}));
    EXPECT_FALSE(rate->isFlowRunning());
}

// Errors fall back to the store page at once, and the next Rate() tries again.
TEST_F(Rating, AFailedFlowOpensTheStorePageAtOnceAndLetsALaterRateTryAgain) {
    for (const char* behaviour : {R"({"requestError": "ErrorRequestingFlow", "requestSeconds": 0.1})",
                                  R"({"launchError": "ErrorLaunchingFlow", "launchSeconds": 0.1})"}) {
        SCOPED_TRACE(behaviour);
        // Ending the run before the new behaviour is set keeps the flow and the opened pages of
        // the first round out of the second.
        EndRun();  // the stand-ins start afresh too
        Review(behaviour);
        h.Log().Clear();
        MakeRating();
        rate->Rate();
        // The search works because the launch case names no "request..." key at all; adding
        // `requestSeconds` to it would make the test wait for the wrong line.
        const char* failure = std::string(behaviour).find("request") != std::string::npos ? "[Review] RequestReviewFlow: ErrorRequestingFlow"
                                                                                           : "[Review] LaunchReviewFlow: ErrorLaunchingFlow";
        ASSERT_TRUE(StepUntil([&] { return h.Log().Contains(failure); }));
        h.Step();  // the flow sees the answer on its next frame
        EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{STORE_PAGE}));
        EXPECT_FALSE(rate->isFlowRunning());
        rate->Rate();
        EXPECT_EQ(Flows(), 1);  // asked again: its answer comes later
        // The second attempt fails like the first and adds a second page, which proves that the
        // first failure left the flow ready for use.
        ASSERT_TRUE(StepUntil([] { return Application::OpenedUrls().size() == 2; }));
    }
}

TEST_F(Rating, RatingFromThePopupEndsItForGoodAndRatesThroughTheReviewService) {
    Review(R"({"requestSeconds": 0.1, "launchSeconds": 0.1})");
    WriteBuiltIn(R"({"popups": [{"name": "rate", "anyConditions": [{"game_moment": "game_finish"}]}]})");
    MakeRating();
    MakeRatePopup();
    h.Step();
    remote->GameFinished(1);
    ASSERT_EQ(opened, (std::vector<std::string>{"rate"}));
    EXPECT_EQ(RecordsNamed("popup_rate_shown").size(), 1u);

    rateButton->Click();
    auto rated = RecordsNamed("manual_rate");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0]["params"]["rate_source"], "pop_up");
    // This stored flag, and not the state of the popup, is what carries the decision into the next
    // run.
    EXPECT_EQ(PlayerPrefs::GetInt(RatePopup::PP_RateShown), 1);
    EXPECT_EQ(stack->openPopupCount(), 0);
    EXPECT_TRUE(rate->isFlowRunning());
    remote->GameFinished(1);
    EXPECT_EQ(opened.size(), 1u);  // withdrawn from its moments

    // In a later run it never registers.
    NewRun();
    // NewRun() keeps the store, so the new popup finds the flag at its start; the step below gives
    // it that start before the registration is checked.
    MakeRatePopup();
    h.Step();
    EXPECT_FALSE(remote->IsPopupRegistered("rate"));
    remote->GameFinished(1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Rating, LaterLeavesThePopupForALaterMomentAndNeverEndsIt) {
    WriteBuiltIn(R"({"popups": [{"name": "rate", "anyConditions": [{"game_moment": "game_finish"}]}]})");
    MakeRating();
    MakeRatePopup();
    h.Step();
    remote->GameFinished(1);
    laterButton->Click();
    EXPECT_EQ(stack->openPopupCount(), 0);
    // Closing with "Later" leaves the flag at 0, so the next finished game may offer the popup
    // again.
    EXPECT_EQ(PlayerPrefs::GetInt(RatePopup::PP_RateShown), 0);
    remote->GameFinished(1);
    EXPECT_EQ(opened.size(), 2u);
    neverButton->Click();
    EXPECT_EQ(PlayerPrefs::GetInt(RatePopup::PP_RateShown), 1);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0u);  // flushed at once
    // "Never" sets the same flag as rating does, but it sends no rating record and asks the review
    // service for nothing.
    EXPECT_TRUE(RecordsNamed("manual_rate").empty());
    EXPECT_EQ(Flows(), 0);
}
