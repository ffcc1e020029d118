// The JSON-lines analytics log: format, order, and nothing lost at close.
#include "platform/core/Time.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;

namespace {

using AnalyticsLogTest = Testing::StandInTest;

TEST_F(AnalyticsLogTest, OneObjectPerLineWithTimeServiceNameAndTypedParams) {
    h.RunSeconds(0.5f);
    float stamp = Time::time();
    Sdk::AnalyticsLog::Get().Record("firebase", "a", {{"text", std::string("x\"y\n")}, {"f", 2.5}, {"i", int64_t{7}}, {"b", true}});
    Sdk::AnalyticsLog::Get().Record("singular", "b", {});
    auto r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0]["time"].get<double>(), stamp, 1e-4);
    EXPECT_EQ(r[0]["service"], "firebase");
    EXPECT_EQ(r[0]["name"], "a");
    EXPECT_EQ(r[0]["params"]["text"], "x\"y\n");
    EXPECT_TRUE(r[0]["params"]["f"].is_number_float());
    EXPECT_TRUE(r[0]["params"]["i"].is_number_integer());
    EXPECT_EQ(r[0]["params"]["i"], 7);
    EXPECT_EQ(r[0]["params"]["b"], true);
    EXPECT_EQ(r[1]["service"], "singular");
    EXPECT_TRUE(r[1]["params"].is_object() && r[1]["params"].empty());
}

TEST_F(AnalyticsLogTest, CloseWritesEverythingInOrderAndReopenAppends) {
    auto& log = Sdk::AnalyticsLog::Get();
    for (int i = 0; i < 5000; ++i) log.Record("firebase", "e", {{"n", int64_t{i}}});
    log.Close();  // what the end of the process does
    log.Record("firebase", "after", {});
    auto r = Records();
    ASSERT_EQ(r.size(), 5001u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(r[static_cast<size_t>(i)]["params"]["n"], i);
    EXPECT_EQ(r.back()["name"], "after");
}

TEST_F(AnalyticsLogTest, UnwritableFileIsReportedOnceAndNothingCrashes) {
    std::filesystem::create_directories(dir / "blocked");
    Sdk::AnalyticsLog::Get().SetPath((dir / "blocked").string());  // a folder cannot be opened as a file
    Sdk::AnalyticsLog::Get().Record("firebase", "lost", {});
    Sdk::AnalyticsLog::Get().Record("firebase", "lost", {});
    Sdk::AnalyticsLog::Get().Flush();
    EXPECT_EQ(h.Log().Count("cannot write"), 1);
}

}  // namespace
