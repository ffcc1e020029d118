// Where the stand-ins read their settings: the --sdk file, and the settings' "sdk" section over
// the packaged account defaults.
#include "platform/sdk/common/SdkConfig.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;

namespace {

using SdkConfigTest = Testing::StandInTest;

TEST_F(SdkConfigTest, SettingsSectionOverridesThePackagedAccountsKeyByKey) {
    WriteFile(dir / "resources" / "SdkAccounts.json", R"({"firebase": {"projectId": "packaged", "appId": "packaged-app"}, "singular": {"apiKey": "pk"}})");
    WriteFile(dir / "settings.json", R"({"device": {}, "sdk": {"firebase": {"projectId": "mine"}, "singular": {"secret": "s"}}})");
    LaunchOptions::Current().settingsFile = (dir / "settings.json").string();
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::AccountText("firebase", "projectId"), "mine");
    EXPECT_EQ(Sdk::AccountText("firebase", "appId"), "packaged-app");
    EXPECT_EQ(Sdk::AccountText("singular", "apiKey"), "pk");
    EXPECT_EQ(Sdk::AccountText("singular", "secret"), "s");
    EXPECT_EQ(Sdk::AccountText("singular", "missing", "fallback"), "fallback");
    EXPECT_EQ(Sdk::AccountNumber("firebase", "projectId", 2.5), 2.5) << "a text is not a number";
}

TEST_F(SdkConfigTest, BehaviourFileIsReadAndABrokenOneFallsBackToDefaults) {
    WriteFile(dir / "sdk.json", R"({"firebase": {"fetch": "pending", "fetchSeconds": 2, "tokenNever": true}})");
    LaunchOptions::Current().sdkFile = (dir / "sdk.json").string();
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "pending");
    EXPECT_EQ(Sdk::BehaviourNumber("firebase", "fetchSeconds", 0.3), 2);
    EXPECT_TRUE(Sdk::BehaviourFlag("firebase", "tokenNever", false));
    EXPECT_EQ(Sdk::BehaviourText("singular", "start", "ok"), "ok");

    WriteFile(dir / "sdk.json", R"({"firebase": )");
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "success");
    EXPECT_EQ(h.Log().Count("is not a JSON object; using defaults"), 1);

    LaunchOptions::Current().sdkFile = (dir / "absent.json").string();
    Sdk::ResetConfig();
    EXPECT_FALSE(Sdk::BehaviourFlag("firebase", "tokenNever", false));
    EXPECT_TRUE(h.Log().Contains("cannot read the SDK behaviour file"));
}

TEST_F(SdkConfigTest, DataFolderIsTheCommandLinesOrTheUsersDefault) {
    EXPECT_EQ(Sdk::DataFolder(), dir.string());
    LaunchOptions::Current().dataDir.clear();
    EXPECT_FALSE(Sdk::DataFolder().empty());
    EXPECT_NE(Sdk::DataFolder().find("balloons"), std::string::npos);
}

}  // namespace
