// The attribution stand-in: start outcomes, events, global property, uninstall token, revenue.
#include "platform/sdk/attribution/Singular.h"
#include "platform/sdk/common/SdkConfig.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;
using Engine::Attribution::SingularSDK;

namespace {

using SingularStandIn = Testing::StandInTest;

TEST_F(SingularStandIn, StartsAfterTheConfiguredTimeOrNever) {
    Sdk::SetBehaviourJson(R"({"singular": {"startSeconds": 0.5}})");
    SingularSDK::InitializeSingularSDK();
    h.RunSeconds(0.4f);
    EXPECT_FALSE(SingularSDK::Initialized());
    h.RunSeconds(0.2f);
    EXPECT_TRUE(SingularSDK::Initialized());

    // The reset undoes the start made above; without it Initialized() could still be true from the
    // first half.
    Sdk::ResetAll();
    Sdk::SetBehaviourJson(R"({"singular": {"start": "never", "startSeconds": 0.1}})");
    SingularSDK::InitializeSingularSDK();
    // Two seconds is twenty times startSeconds, so it is the "never" outcome that holds the start
    // back and not a short wait.
    h.RunSeconds(2);
    EXPECT_FALSE(SingularSDK::Initialized());
}

// Masking keeps the last four characters: "key-12345678" is logged as "****5678". The searches
// below look for the leading parts of both values, which no log line may contain.
TEST_F(SingularStandIn, AccountKeysComeFromSettingsAndAreNeverLoggedInClear) {
    Sdk::SetAccountsJson(R"({"singular": {"apiKey": "key-12345678", "secret": "s3cr3t-abcdef"}})");
    SingularSDK::InitializeSingularSDK();
    EXPECT_TRUE(h.Log().Contains("****5678"));
    for (auto& t : h.Log().Texts()) {
        EXPECT_EQ(t.find("key-1234"), std::string::npos);
        EXPECT_EQ(t.find("s3cr3t"), std::string::npos);
    }
    Sdk::ResetAll();
    Sdk::SetAccountsJson("{}");
    SingularSDK::InitializeSingularSDK();
    EXPECT_TRUE(h.Log().Contains("no account key or secret"));
}

TEST_F(SingularStandIn, EventsKeepAttributeOrderAndTypesAndNamesStayUnique) {
    // The attribute "b" is given twice. The later value wins with its own type, so the record
    // holds two parameters, with "b" as the number 3.5 and not the text "1".
    SingularSDK::Event({{"b", std::string("1")}, {"a", int64_t{2}}, {"b", 3.5}}, "ev");
    SingularSDK::Event("bare");
    auto r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["service"], "singular");
    EXPECT_EQ(r[0]["params"].size(), 2u);
    EXPECT_EQ(r[0]["params"]["b"], 3.5);
    EXPECT_EQ(r[0]["params"]["a"], 2);
    EXPECT_EQ(r[1]["name"], "bare");
}

// The last argument says whether an existing value may be replaced. When it may not, the call
// returns false and "1.0" stays.
TEST_F(SingularStandIn, GlobalPropertyHonoursOverride) {
    EXPECT_TRUE(SingularSDK::SetGlobalProperty("version", "1.0", true));
    EXPECT_FALSE(SingularSDK::SetGlobalProperty("version", "2.0", false));
    EXPECT_EQ(SingularSDK::GlobalProperties().at("version"), "1.0");
    EXPECT_TRUE(SingularSDK::SetGlobalProperty("version", "3.0", true));
    EXPECT_EQ(SingularSDK::GlobalProperties().at("version"), "3.0");
    // Three calls were made but only the two accepted ones are recorded.
    EXPECT_EQ(RecordsNamed("set_global_property").size(), 2u);
}

// The full token stays readable in memory, while the analytics file gets only its last four
// characters.
TEST_F(SingularStandIn, UninstallTokenIsHeldButWrittenMasked) {
    SingularSDK::RegisterTokenForUninstall("tok-abcdefghij-WXYZ");
    EXPECT_EQ(SingularSDK::UninstallToken(), "tok-abcdefghij-WXYZ");
    auto r = RecordsNamed("register_uninstall_token");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["params"]["token"], "****WXYZ");
}

TEST_F(SingularStandIn, AdRevenueCarriesOnlyTheFieldsGiven) {
    SingularSDK::AdRevenue(Attribution::SingularAdData("Admob", "USD", 0.0125).WithAdUnitId("unit-1").WithAdType("banner"));
    auto r = RecordsNamed("ad_revenue");
    ASSERT_EQ(r.size(), 1u);
    auto p = r[0]["params"];
    EXPECT_EQ(p["ad_platform"], "Admob");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_DOUBLE_EQ(p["revenue"].get<double>(), 0.0125);
    EXPECT_EQ(p["ad_unit_id"], "unit-1");
    EXPECT_EQ(p["ad_type"], "banner");
    // A field that was not set is left out, not written as null or an empty text. contains() asks
    // this without side effects, whereas operator[] on this non-const copy would insert the key.
    EXPECT_FALSE(p.contains("network_name"));
    EXPECT_FALSE(p.contains("impression_id"));
}

}  // namespace
