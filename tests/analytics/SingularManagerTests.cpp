// SingularManager: the token before and after it starts, the version, the start check.
#include "analytics/SingularManager.h"
#include "platform/device/Application.h"
#include "platform/sdk/attribution/Singular.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Engine;
using namespace Quillfen;
using Engine::Attribution::SingularSDK;

namespace {

// Adds SingularManager on an object of its own, so it can come later than the Firebase manager or
// be destroyed without it.
class SingularManagerTest : public Testing::AnalyticsTest {
protected:
    SingularManager& AddSingular(float checkSeconds = 0.5f) {
        auto& s = h.Create("Singular").AddComponent<SingularManager>();
        // Set before the next frame, so the component starts with this wait.
        s.checkIfInitSeconds = checkSeconds;
        return s;
    }
};

TEST_F(SingularManagerTest, TokenArrivingLaterIsRegisteredAndTheSubscriptionEnds) {
    // One second leaves the token well behind the two frames below, so the manager has to
    // subscribe and wait.
    Behaviour({{"tokenSeconds", 1.0}});
    CreateManagers();
    auto& singular = AddSingular();
    h.Step(2);
    EXPECT_EQ(firebase->OnTokenReceived.Count(), 1u);
    EXPECT_EQ(SingularSDK::UninstallToken(), "");
    ASSERT_TRUE(RunUntil([&] { return !firebase->deviceToken().empty(); }));
    EXPECT_EQ(SingularSDK::UninstallToken(), firebase->deviceToken());
    // The subscription is dropped once the token is registered, so a later token event would not
    // reach this manager.
    EXPECT_EQ(firebase->OnTokenReceived.Count(), 0u);
    (void)singular;
}

TEST_F(SingularManagerTest, TokenAlreadyThereIsRegisteredAtOnceWithoutSubscribing) {
    Behaviour({{"tokenSeconds", 0.0}});
    CreateManagers();
    // The token must be there before the manager is added; otherwise this would test the
    // subscribing path.
    ASSERT_TRUE(RunUntil([&] { return !firebase->deviceToken().empty(); }));
    AddSingular();
    h.Step();
    EXPECT_EQ(SingularSDK::UninstallToken(), firebase->deviceToken());
    EXPECT_EQ(firebase->OnTokenReceived.Count(), 0u);
    auto r = RecordsNamed("register_uninstall_token");
    ASSERT_EQ(r.size(), 1u);
    // The log gets only the masked form, while the SDK keeps the full token compared above.
    EXPECT_EQ(r[0]["params"]["token"], Sdk::Mask(firebase->deviceToken()));
}

// The manager looks at the started flag once its wait is over. Singular's start takes 0.2 s, yet
// the status is still PENDING at 0.9 s: an early start does not shorten the wait of 1 s. At 1.1 s
// the flag decides between PASS and FAIL.
TEST_F(SingularManagerTest, PassesOrFailsOnTheStartedFlagAfterTheWait) {
    struct Case {
        const char* start;
        InitializationStatus status;
    };
    const Case cases[] = {{"ok", InitializationStatus::PASS}, {"never", InitializationStatus::FAIL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Sdk::ResetAll();
        Behaviour({});
        nlohmann::json b = {{"singular", {{"start", c.start}, {"startSeconds", 0.2}}}};
        Sdk::SetBehaviourJson(b.dump());
        // Set before the manager is added, since the version is passed on as a global property.
        Application::Settings().version = "2.3.4";
        CreateManagers();
        auto& singular = AddSingular(1.0f);
        h.RunSeconds(0.9f);
        EXPECT_EQ(singular.initializationStatus(), InitializationStatus::PENDING);
        h.RunSeconds(0.2f);
        EXPECT_EQ(singular.initializationStatus(), c.status);
        EXPECT_EQ(SingularSDK::GlobalProperties().at("version"), "2.3.4");
        World::Reset();
    }
}

TEST_F(SingularManagerTest, DestroyedBeforeTheTokenLeavesNoSubscription) {
    Behaviour({{"tokenNever", true}});
    CreateManagers();
    auto& singular = AddSingular();
    h.Step(2);
    EXPECT_EQ(firebase->OnTokenReceived.Count(), 1u);
    // The Firebase manager lives on, so a subscription left behind would call into a destroyed
    // component when a token came. The step lets the destruction take effect before the count is
    // read.
    World::Get().Destroy(singular.gameObject());
    h.Step();
    EXPECT_EQ(firebase->OnTokenReceived.Count(), 0u);
}

}  // namespace
