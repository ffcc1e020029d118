// Where the stand-ins read their settings: the --sdk file, and the settings' "sdk" section over
// the packaged account defaults.
#include "platform/sdk/common/SdkConfig.h"
#include "tests/sdk/StandInFixture.h"

using namespace Engine;

namespace {

using SdkConfigTest = Testing::StandInTest;

// The "sdk" section is laid over the packaged file one key at a time, not one service at a time.
// Both files have a "firebase" object, yet the settings replace only projectId ("packaged" becomes
// "mine") and appId survives from the package. "singular" ends up with apiKey from one file and
// secret from the other.
TEST_F(SdkConfigTest, SettingsSectionOverridesThePackagedAccountsKeyByKey) {
    WriteFile(dir / "resources" / "SdkAccounts.json", R"({"firebase": {"projectId": "packaged", "appId": "packaged-app"}, "singular": {"apiKey": "pk"}})");
    WriteFile(dir / "settings.json", R"({"device": {}, "sdk": {"firebase": {"projectId": "mine"}, "singular": {"secret": "s"}}})");
    LaunchOptions::Current().settingsFile = (dir / "settings.json").string();
    // The path is put in the options before the reset, so the reads that follow build the
    // configuration from these two files.
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::AccountText("firebase", "projectId"), "mine");
    EXPECT_EQ(Sdk::AccountText("firebase", "appId"), "packaged-app");
    EXPECT_EQ(Sdk::AccountText("singular", "apiKey"), "pk");
    EXPECT_EQ(Sdk::AccountText("singular", "secret"), "s");
    EXPECT_EQ(Sdk::AccountText("singular", "missing", "fallback"), "fallback");
    // The key exists and holds the text "mine", so the number reader gives back the caller's 2.5
    // instead of converting or failing.
    EXPECT_EQ(Sdk::AccountNumber("firebase", "projectId", 2.5), 2.5) << "a text is not a number";
}

// One test takes the behaviour file through three states: valid, cut short and absent. Each change
// is followed by ResetConfig, because values already read would otherwise be free to stay in
// force.
TEST_F(SdkConfigTest, BehaviourFileIsReadAndABrokenOneFallsBackToDefaults) {
    WriteFile(dir / "sdk.json", R"({"firebase": {"fetch": "pending", "fetchSeconds": 2, "tokenNever": true}})");
    LaunchOptions::Current().sdkFile = (dir / "sdk.json").string();
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "pending");
    EXPECT_EQ(Sdk::BehaviourNumber("firebase", "fetchSeconds", 0.3), 2);
    EXPECT_TRUE(Sdk::BehaviourFlag("firebase", "tokenNever", false));
    // The file has no "singular" object at all, which counts as a missing key and yields the
    // caller's default.
    EXPECT_EQ(Sdk::BehaviourText("singular", "start", "ok"), "ok");

    // The same path now holds JSON that ends after a colon. The earlier file said "pending", so
    // reading "success" below shows that nothing of it outlives the reset.
    WriteFile(dir / "sdk.json", R"({"firebase": )");
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "success");
    EXPECT_EQ(h.Log().Count("is not a JSON object; using defaults"), 1);

    LaunchOptions::Current().sdkFile = (dir / "absent.json").string();
    Sdk::ResetConfig();
    EXPECT_FALSE(Sdk::BehaviourFlag("firebase", "tokenNever", false));
    EXPECT_TRUE(h.Log().Contains("cannot read the SDK behaviour file"));
}

// A value of the wrong type is treated as absent, never converted: the integer 1 is not taken as
// true, nor 3 as a text. The warning names the key and both types, so the exact wording is part of
// what is checked.
TEST_F(SdkConfigTest, WrongTypesFallBackWithOneWarningPerKey) {
    WriteFile(dir / "sdk.json", R"({"firebase": {"fetch": 3, "fetchSeconds": "fast", "tokenNever": 1}, "singular": []})");
    LaunchOptions::Current().sdkFile = (dir / "sdk.json").string();
    Sdk::ResetConfig();
    for (int i = 0; i < 3; ++i) {  // asked every frame: warned once
        EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "success");
        EXPECT_EQ(Sdk::BehaviourNumber("firebase", "fetchSeconds", 0.3), 0.3);
        EXPECT_FALSE(Sdk::BehaviourFlag("firebase", "tokenNever", false));
        // Here the whole section is a list, so the complaint names 'singular' and not
        // 'singular.start'.
        EXPECT_EQ(Sdk::BehaviourText("singular", "start", "ok"), "ok");
    }
    const std::string file = "[Sdk] the SDK behaviour file " + (dir / "sdk.json").string();
    EXPECT_EQ(h.Log().Count(file + " key 'firebase.fetch' has the wrong type (an integer where a text is expected); ignored"), 1);
    EXPECT_EQ(h.Log().Count(file + " key 'firebase.fetchSeconds' has the wrong type (a text where a number is expected); ignored"), 1);
    EXPECT_EQ(h.Log().Count(file + " key 'firebase.tokenNever' has the wrong type (an integer where true or false is expected); ignored"), 1);
    EXPECT_EQ(h.Log().Count(file + " key 'singular' has the wrong type (a list where an object is expected); ignored"), 1);
    // Three passes of four reads make twelve bad lookups but only four log lines, one for each
    // offending key.
    EXPECT_EQ(h.Log().Lines().size(), 4u);
}

// A folder or a deep document: one clear line, and the rest of the file (or the defaults) stay.
// Deep nesting in the settings used to crash in the merge with the packaged accounts.
TEST_F(SdkConfigTest, HostileFilesFallBackToDefaults) {
    // The brackets balance, so this is well-formed JSON and only its depth can be objected to.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteFile(dir / "resources" / "SdkAccounts.json", R"({"firebase": {"projectId": "packaged"}})");
    // The deep value sits beside the "sdk" section, which must still be merged with the packaged
    // accounts after "device" is dropped.
    WriteFile(dir / "settings.json", R"({"sdk": {"firebase": {"appId": "mine"}}, "device": )" + deep + "}");
    std::filesystem::create_directories(dir / "folder");
    WriteFile(dir / "sdk.json", R"({"firebase": {"fetch": "pending"}, "x": )" + deep + "}");
    LaunchOptions::Current().settingsFile = (dir / "settings.json").string();
    LaunchOptions::Current().sdkFile = (dir / "sdk.json").string();
    Sdk::ResetConfig();
    EXPECT_EQ(Sdk::AccountText("firebase", "projectId"), "packaged");
    EXPECT_EQ(Sdk::AccountText("firebase", "appId"), "mine");
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "pending");
    EXPECT_EQ(h.Log().Count("key 'device' is nested deeper than 64 levels; skipped"), 1);
    EXPECT_EQ(h.Log().Count("key 'x' is nested deeper than 64 levels; skipped"), 1);
    EXPECT_EQ(h.Log().Lines().size(), 2u);

    LaunchOptions::Current().sdkFile = (dir / "folder").string();
    Sdk::ResetConfig();
    // Clearing the log after the reset means the warning checked below has to come from the read
    // itself: the file is opened on first use, not by ResetConfig.
    h.Log().Clear();
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "success"), "success");
    EXPECT_TRUE(h.Log().Contains("cannot read the SDK behaviour file " + (dir / "folder").string() + " (a directory, not a file)"));
    EXPECT_EQ(h.Log().Lines().size(), 1u);
}

TEST_F(SdkConfigTest, DataFolderIsTheCommandLinesOrTheUsersDefault) {
    EXPECT_EQ(Sdk::DataFolder(), dir.string());
    LaunchOptions::Current().dataDir.clear();
    // With no folder given, the result depends on the user's environment, so only a non-empty path
    // containing "balloons" is required.
    EXPECT_FALSE(Sdk::DataFolder().empty());
    EXPECT_NE(Sdk::DataFolder().find("balloons"), std::string::npos);
}

}  // namespace
