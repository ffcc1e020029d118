/*
 * Plays the in-app review flow from both ends: as the app, which requests a ReviewInfo and
 * launches with it, and as the player, who answers the card. Both calls answer on later frames, so
 * the tests step the world until IsDone or until the card is up. The fixture opens an offscreen
 * screen of 1280 by 720 with a camera and an event system, taps parts of the card by their path
 * and reads drawn pixels back. While the card is up the application counts as not focused, and the
 * launch stays open until the card is answered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/review/ReviewManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;
using namespace Engine::Review;

namespace {

// The colours expected at the centre of a star; they are compared with RenderTest::Near and not
// for equality.
const Color STAR_OFF{0.80f, 0.81f, 0.83f, 1};
const Color STAR_ON{0.98f, 0.73f, 0.0f, 1};

class ReviewStandIn : public Testing::StandInTest {
protected:
    ReviewManager client;
    OffscreenBackend screen;

    void SetUp() override {
        StandInTest::SetUp();
        // Short delays keep the tests quick but still put each answer on a later frame.
        Behaviour(R"({"requestSeconds": 0.1, "launchSeconds": 0.1})");
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test draws
        // on a screen that did not open.
        ASSERT_TRUE(screen.OpenSize(1280, 720, error)) << error;
        RenderTest::MakeCamera();
        EventSystem::EnsureExists();
    }
    // Fixed steps until `done`, at most ten seconds of them (everything here answers on the main thread).
    bool StepUntil(const std::function<bool()>& done) {
        // 600 steps for ten seconds means 60 to the second. The condition is asked before each
        // step and once more at the end, so it must have no side effects.
        for (int i = 0; i < 600 && !done(); ++i) h.Step();
        return done();
    }
    // Takes the inner object as JSON text and puts it under the key "review".
    void Behaviour(const std::string& review) { Sdk::SetBehaviourJson(R"({"review": )" + review + "}"); }

    ReviewInfo Request() {
        auto request = client.RequestReviewFlow();
        // EXPECT, because ASSERT does not compile in a function that returns a value.
        EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
        EXPECT_EQ(request.Error(), ReviewErrorCode::NoError);
        return request.GetResult();
    }
    RectTransform* Part(const std::string& path) {
        // Looked up anew on each call, since the card comes and goes. The result is null when
        // there is no card, no such part, or a part without a RectTransform.
        GameObject* card = World::Get().Find("ReviewCard");
        Transform* t = card ? card->transform().Find(path) : nullptr;
        return t ? dynamic_cast<RectTransform*>(t) : nullptr;
    }
    void Tap(const std::string& path) {
        RectTransform* rect = Part(path);
        // This ASSERT leaves only Tap; the calling test goes on.
        ASSERT_NE(rect, nullptr) << path;
        Vector2 at = UI::PointerDriver::CenterOf(*rect);
        // Press and release fall on separate frames, with a step after each, so the tap has been
        // handled when this returns.
        UI::PointerDriver::Press(at);
        h.Step();
        UI::PointerDriver::Release(at);
        h.Step();
    }
    Color Drawn(const std::string& path) {
        // Renders first so that the pixel shows the present state. The card must be up, because
        // the part is used without a null check.
        screen.Render();
        Vector2 at = UI::PointerDriver::CenterOf(*Part(path));
        return screen.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    }
};

}  // namespace

TEST_F(ReviewStandIn, AShownCardTakesTheFocusAndAnswersOnlyOnceAStarIsChosen) {
    ReviewManager::SetCardTexts([] { return CardTexts{.title = "Bewerten", .message = "Sag es", .submit = "Senden", .notNow = "Nicht jetzt"}; });
    ReviewInfo info = Request();
    ASSERT_TRUE(info.valid());
    auto launch = client.LaunchReviewFlow(info);
    ASSERT_TRUE(StepUntil([] { return ReviewManager::IsCardShown(); }));
    EXPECT_FALSE(Application::isFocused());
    EXPECT_EQ(Part("Sheet/Title")->gameObject().GetComponent<Text>()->text(), "Bewerten");
    EXPECT_EQ(Part("Sheet/Submit/Label")->gameObject().GetComponent<Text>()->text(), "Senden");
    // Read before any tap, so the colour change further down must come from choosing the star.
    EXPECT_TRUE(RenderTest::Near(Drawn("Sheet/Stars/Star4"), STAR_OFF));

    Tap("Sheet/Submit");  // no star yet: nothing happens
    EXPECT_TRUE(ReviewManager::IsCardShown());
    // Choosing star 4 lights stars 1 to 4 and leaves 5 unlit.
    Tap("Sheet/Stars/Star4");
    EXPECT_TRUE(RenderTest::Near(Drawn("Sheet/Stars/Star4"), STAR_ON));
    EXPECT_TRUE(RenderTest::Near(Drawn("Sheet/Stars/Star1"), STAR_ON));
    EXPECT_TRUE(RenderTest::Near(Drawn("Sheet/Stars/Star5"), STAR_OFF));
    EXPECT_FALSE(launch.IsDone());  // the flow lasts while the card is up
    Tap("Sheet/Submit");
    EXPECT_TRUE(h.Log().Contains("[Review] review card answered: submitted 4 stars"));
    // The focus returns with the answer itself, before the launch has to be done.
    EXPECT_TRUE(Application::isFocused());
    ASSERT_TRUE(StepUntil([&] { return launch.IsDone(); }));
    EXPECT_EQ(launch.Error(), ReviewErrorCode::NoError);
    // One more frame before the lookup, as the card's object need not be gone on the frame that
    // completes the launch.
    h.Step();
    EXPECT_EQ(World::Get().Find("ReviewCard"), nullptr);
}

TEST_F(ReviewStandIn, NotNowAndTheBackKeyDismissTheCard) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "not now");
        h.Log().Clear();
        // Each pass requests a new ReviewInfo, since one is good for a single launch. Dismissing
        // the card counts as a normal end, not as an error.
        auto launch = client.LaunchReviewFlow(Request());
        ASSERT_TRUE(StepUntil([] { return ReviewManager::IsCardShown(); }));
        if (backKey) {
            Input::FeedKey(KeyCode::Escape, true);
            h.Step();
            // The key is let go again so that it does not stay held for later frames.
            Input::FeedKey(KeyCode::Escape, false);
        } else {
            Tap("Sheet/NotNow");
        }
        EXPECT_TRUE(h.Log().Contains("[Review] review card answered: not now"));
        ASSERT_TRUE(StepUntil([&] { return launch.IsDone(); }));
        EXPECT_EQ(launch.Error(), ReviewErrorCode::NoError);
        EXPECT_TRUE(Application::isFocused());
    }
}

TEST_F(ReviewStandIn, TheSdkFileChoosesErrorsAndWhetherACardAppears) {
    struct Case {
        const char* behaviour;
        ReviewErrorCode request, launch;
        bool card;
    };
    // In the rows with a request error the launch column is not used. The last row has two unknown
    // words: they fall back to NoError and to a shown card, each with a line in the log.
    const Case cases[] = {
        {R"({"requestError": "ErrorRequestingFlow"})", ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, false},
        {R"({"requestError": "StoreNotFound"})", ReviewErrorCode::StoreNotFound, ReviewErrorCode::NoError, false},
        {R"({"launchError": "ErrorLaunchingFlow"})", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, false},
        {R"({"launchError": "InternalError"})", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, false},
        {R"({"card": "not_shown"})", ReviewErrorCode::NoError, ReviewErrorCode::NoError, false},
        {R"({"requestError": "Oops", "card": "maybe"})", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Behaviour(c.behaviour);
        auto request = client.RequestReviewFlow();
        ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
        EXPECT_EQ(request.Error(), c.request);
        if (c.request != ReviewErrorCode::NoError) {
            // A failed request gives an invalid ReviewInfo, so there is nothing to launch with.
            EXPECT_FALSE(request.GetResult().valid());
            continue;
        }
        auto launch = client.LaunchReviewFlow(request.GetResult());
        // Waits for either event: a launch with a card does not finish before the card is
        // answered, and one without a card never shows it.
        ASSERT_TRUE(StepUntil([&] { return launch.IsDone() || ReviewManager::IsCardShown(); }));
        EXPECT_EQ(ReviewManager::IsCardShown(), c.card);
        EXPECT_EQ(Application::isFocused(), !c.card);
        // Nobody taps in this test, so the card is closed from code to let the launch end.
        if (c.card) ReviewManager::DismissCard();
        ASSERT_TRUE(StepUntil([&] { return launch.IsDone(); }));
        EXPECT_EQ(launch.Error(), c.launch);
    }
    EXPECT_TRUE(h.Log().Contains("[Review] unknown error code 'Oops' for 'requestError' in the SDK behaviour file; NoError"));
    EXPECT_TRUE(h.Log().Contains("[Review] 'card' in the SDK behaviour file is neither \"shown\" nor \"not_shown\"; shown"));
}

TEST_F(ReviewStandIn, AReviewInfoIsGoodForOneLaunch) {
    Behaviour(R"({"card": "not_shown", "requestSeconds": 0.1, "launchSeconds": 0.1})");
    ReviewInfo info = Request();
    auto first = client.LaunchReviewFlow(info);
    // Launched again before the first is done: the info is used up by the launch call, not by its
    // completion. A default-made ReviewInfo fails with the same error.
    auto again = client.LaunchReviewFlow(info);
    auto never = client.LaunchReviewFlow(ReviewInfo{});
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && again.IsDone() && never.IsDone(); }));
    EXPECT_EQ(first.Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(again.Error(), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(never.Error(), ReviewErrorCode::ErrorLaunchingFlow);
}

// Nobody taps in a headless run: the card answers by itself after the set delay.
TEST_F(ReviewStandIn, AHeadlessCardAnswersItselfAfterTheSetDelay) {
    LaunchOptions::Current().headless = true;
    Behaviour(R"({"requestSeconds": 0.1, "launchSeconds": 0.1, "answerSeconds": 1.5, "answer": "not_now"})");
    auto launch = client.LaunchReviewFlow(Request());
    ASSERT_TRUE(StepUntil([] { return ReviewManager::IsCardShown(); }));
    // StepUntil stops on the first frame that has the card, so the delay counts from about here.
    // 1.4 s lies before the set 1.5 s and the further 0.2 s make 1.6 s, just after it.
    h.RunSeconds(1.4f);
    EXPECT_TRUE(ReviewManager::IsCardShown());
    h.RunSeconds(0.2f);
    EXPECT_FALSE(ReviewManager::IsCardShown());
    EXPECT_TRUE(h.Log().Contains("[Review] review card answered: not now"));
    ASSERT_TRUE(StepUntil([&] { return launch.IsDone(); }));
}
