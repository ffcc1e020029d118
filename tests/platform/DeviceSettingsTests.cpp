#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/DeviceSettingsFile.h"
#include "tests/support/Harness.h"

using namespace Engine;

TEST(DeviceSettings, SectionOverridesEveryReading) {
    Testing::Harness h;
    ApplyDeviceSettings(nlohmann::json::parse(R"({
        "language": "Spanish", "internetReachability": 0, "systemMemorySizeMB": 1024,
        "deviceModel": "Tablet 7", "version": "2.3.1", "identifier": "com.example.kids",
        "platform": "IPhonePlayer", "dpi": 320, "refreshRate": 90 })"));
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Spanish);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::systemMemorySize(), 1024);
    EXPECT_EQ(Application::deviceModel(), "Tablet 7");
    EXPECT_EQ(Application::version(), "2.3.1");
    EXPECT_EQ(Application::identifier(), "com.example.kids");
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_FLOAT_EQ(Screen::dpi(), 320);
    EXPECT_EQ(Screen::refreshRate(), 90);
}

TEST(DeviceSettings, BadValuesLeaveReadingsAndWarn) {
    Testing::Harness h;
    const DeviceSettings before = Application::Settings();
    ApplyDeviceSettings(nlohmann::json::parse(R"({
        "language": "Klingon", "internetReachability": "wifi", "systemMemorySizeMB": 1.5,
        "deviceModel": 7, "platform": "Amiga", "dpi": -3 })"));
    EXPECT_EQ(Application::systemLanguage(), before.systemLanguage);
    EXPECT_EQ(Application::internetReachability(), before.internetReachability);
    EXPECT_EQ(Application::systemMemorySize(), before.systemMemorySizeMB);
    EXPECT_EQ(Application::deviceModel(), before.deviceModel);
    EXPECT_EQ(Application::platform(), before.platform);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);
    EXPECT_EQ(h.Log().Count("[Device]"), 5);
    // Out-of-range reachability is clamped to the enumeration.
    ApplyDeviceSettings(nlohmann::json::parse(R"({"internetReachability": 9})"));
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(DeviceSettings, FileWithoutDeviceSectionOrUnreadable) {
    Testing::Harness h;
    const char* base = std::getenv("BALLOONS_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / ("device-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ok.json") << R"({"ads": {}, "device": {"deviceModel": "Phone"}})";
    std::ofstream(dir / "none.json") << R"({"ads": {}})";
    std::ofstream(dir / "bad.json") << "{ not json";
    EXPECT_TRUE(ApplyDeviceSettingsFile((dir / "ok.json").string()));
    EXPECT_EQ(Application::deviceModel(), "Phone");
    EXPECT_TRUE(ApplyDeviceSettingsFile((dir / "none.json").string()));
    EXPECT_FALSE(ApplyDeviceSettingsFile((dir / "bad.json").string()));
    EXPECT_FALSE(ApplyDeviceSettingsFile((dir / "missing.json").string()));
    EXPECT_EQ(h.Log().Count("[App]"), 2);
    EXPECT_EQ(Application::deviceModel(), "Phone");
    std::filesystem::remove_all(dir);
}
