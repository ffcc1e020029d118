// The small event senders: network loss, ANR, low memory, button taps, paid ads.
#include "ads/AdsManager.h"
#include "analytics/ButtonTapEvent.h"
#include "analytics/NetworkDisconnectionEventSender.h"
#include "analytics/OnANREventSender.h"
#include "analytics/OnLowMemoryEventSender.h"
#include "analytics/OnPaidAdSingularEventSender.h"
#include "platform/device/DeviceEvents.h"
#include "platform/ui/Button.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Engine;
using namespace Quillfen;

namespace {

using EventSenderTest = Testing::ReadyAnalyticsTest;

// With Firebase switched off and Singular on, the result is the reverse of what the switches ask
// for. That shows this sender does not depend on EventManager's choice of services.
TEST_F(EventSenderTest, NetworkLossGoesToFirebaseOnlyWhateverTheSwitches) {
    events->sendFirebase = false;
    events->sendSingular = true;
    auto& sender = h.Create("Net").AddComponent<NetworkDisconnectionEventSender>();
    sender.OnConnectionLost();
    EXPECT_EQ(Names(ServiceRecords("firebase")), std::vector<std::string>{"no_internet_connection"});
    EXPECT_TRUE(ServiceRecords("singular").empty());
    EXPECT_TRUE(h.Log().Contains("[NetworkDisconnectionEventSender] Event sent: 'no_internet_connection'"));
}

TEST_F(EventSenderTest, AnrCountIsSentAsDecimalText) {
    h.Create("Anr").AddComponent<OnANREventSender>().OnANRDetected(3);
    for (const char* service : {"firebase", "singular"}) {
        auto r = ServiceRecords(service);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]["name"], "ANR");
        // The whole object is compared, so a numeric 3 or an extra parameter would fail.
        EXPECT_EQ(r[0]["params"], nlohmann::json({{"count", "3"}}));
    }
}

TEST(LowMemoryRounding, WholeGigabytesHalvesToEven) {
    struct Case {
        int mb;
        const char* text;
    };
    // The megabytes are divided by 1024 and exact halves go to the even neighbour: 2560 is 2.5 and
    // gives 2, 3584 is 3.5 and gives 4, 512 is 0.5 and gives 0. 2600 is about 2.54, not a half,
    // and so gives 3.
    const Case cases[] = {{3072, "3"}, {2560, "2"}, {3584, "4"}, {1536, "2"}, {512, "0"}, {4096, "4"}, {2600, "3"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(OnLowMemoryEventSender::MemoryGigabytesText(c.mb), c.text) << c.mb;
}

TEST_F(EventSenderTest, LowMemorySendsOnceWithMemoryModelAndAction) {
    Application::Settings().systemMemorySizeMB = 2560;
    Application::Settings().deviceModel = "Tablet X";
    auto& sender = h.Create("Mem").AddComponent<OnLowMemoryEventSender>();
    // The component gets a frame to start before the warnings are raised.
    h.Step();
    Application::RaiseLowMemory();
    // The second warning must add nothing: each service still holds one record below.
    Application::RaiseLowMemory();
    EXPECT_TRUE(sender.hasLowMemoryWarning());
    for (const char* service : {"firebase", "singular"}) {
        auto r = ServiceRecords(service);
        ASSERT_EQ(r.size(), 1u) << service;
        EXPECT_EQ(r[0]["name"], "low_memory");
        EXPECT_EQ(r[0]["params"], nlohmann::json({{"memory", "2"}, {"model", "Tablet X"}, {"action", "none"}}));
    }
    // The low memory event belongs to the application and outlives the sender, so a handler left
    // behind would point at a destroyed component. The step lets the destruction finish before the
    // count is read.
    World::Get().Destroy(sender.gameObject());
    h.Step();
    EXPECT_EQ(Application::lowMemory().Count(), 0u);
}

TEST_F(EventSenderTest, LowMemoryFromTheCommandLine) {
    // The option takes a time on the engine clock, and SetUp has already used some of it, hence
    // the offset from the current time. The string must live as long as argv, which only points
    // into it.
    const std::string at = "--low-memory-at=" + std::to_string(Time::time() + 0.5f);
    const char* argv[] = {"app", at.c_str()};
    LaunchOptions options;
    std::string error;
    bool help = false;
    ASSERT_TRUE(LaunchOptions::Parse(2, argv, options, error, help)) << error;
    DeviceEventScript script(options.events);
    // Steps at 60 frames a second, adding 0.5 so that the cast rounds to the nearest frame: 0.4 s
    // gives 24 frames and 0.2 s gives 12. The script runs after each step and so sees the new
    // time.
    auto run = [&](float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            h.Step();
            script.RunDue(Time::timeAsDouble());
        }
    };
    h.Create("Mem").AddComponent<OnLowMemoryEventSender>();
    // 24 frames stop short of the 0.5 s mark; the 12 that follow reach about 0.6 s and pass it.
    run(0.4f);
    EXPECT_TRUE(RecordsNamed("low_memory").empty());
    run(0.2f);
    // One warning makes two records, one for each service.
    EXPECT_EQ(RecordsNamed("low_memory").size(), 2u);
    const char* soon[] = {"app", "--low-memory-at=soon"};
    EXPECT_FALSE(LaunchOptions::Parse(2, soon, options, error, help));
    EXPECT_NE(error.find("--low-memory-at needs a number"), std::string::npos) << error;
}

TEST_F(EventSenderTest, ButtonTapSendsTheParametersCopiedAtStart) {
    auto& go = h.Create("PlayButton");
    auto& button = go.AddComponent<Button>();
    auto& tap = go.AddComponent<ButtonTapEvent>();
    tap.parameters = {{"button_name", "play"}, {"button_screen_name", "menu"}};
    h.Step();
    // The step above has started the component, which took its copy then. This later edit must not
    // show up in the event.
    tap.parameters[0].paramValue = "changed later";
    button.Click();
    auto r = ServiceRecords("firebase");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["name"], "button_tap");
    EXPECT_EQ(r[0]["params"], nlohmann::json({{"button_name", "play"}, {"button_screen_name", "menu"}}));
    EXPECT_EQ(ServiceRecords("singular").size(), 1u);
}

TEST_F(EventSenderTest, PaidEventsBecomeAdRevenueWithTheFieldsThatAreSet) {
    auto& ads = h.Create("Ads").AddComponent<AdsManager>();
    auto& sender = h.Create("Paid").AddComponent<OnPaidAdSingularEventSender>();
    h.Step();
    struct Case {
        AdRevenueData data;
        nlohmann::json expected;
    };
    // The fields are filled by position: platform, currency, revenue, network, ad type, unit id,
    // unit name, impression id, placement. The ad type comes before the unit id here, though it
    // stands last in the expected record below.
    AdRevenueData unitOnly{"Admob", "USD", 0.002, "", "", "ca-unit-1", "", "", ""};
    AdRevenueData all{"IronSource", "USD", 0.5, "net", "rewarded", "u2", "unit name", "imp-9", "place"};
    const Case cases[] = {
        {unitOnly, {{"ad_platform", "Admob"}, {"currency", "USD"}, {"revenue", 0.002}, {"ad_unit_id", "ca-unit-1"}}},
        {all, {{"ad_platform", "IronSource"}, {"currency", "USD"}, {"revenue", 0.5}, {"network_name", "net"}, {"ad_unit_id", "u2"},
               {"ad_unit_name", "unit name"}, {"impression_id", "imp-9"}, {"placement_name", "place"}, {"ad_type", "rewarded"}}},
    };
    for (const auto& c : cases) ads.OnPaidEvent.Invoke(c.data);
    auto r = RecordsNamed("ad_revenue");
    ASSERT_EQ(r.size(), 2u);
    // Comparing whole objects also proves that unitOnly yields just its four keys, with no entries
    // for the fields it leaves unset.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(r[i]["params"], cases[i].expected);
    EXPECT_EQ(r[0]["service"], "singular");

    // Once the sender is disabled, a further paid event must leave the count at two.
    sender.SetEnabled(false);
    ads.OnPaidEvent.Invoke(all);
    EXPECT_EQ(RecordsNamed("ad_revenue").size(), 2u);
}

}  // namespace
