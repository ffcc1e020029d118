/*
 * Checks how device settings given as JSON replace the readings that Application and Screen
 * report. Most tests pass a text straight to ApplyDeviceSettings; the last one writes files and
 * goes through ApplyDeviceSettingsFile, whose result tells a file that was read from one that
 * could not be used. The readings are global, so tests that expect a value to stay compare it with
 * a copy taken before or with a value they know. A setting that cannot be used leaves its reading
 * alone without stopping the others.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DeviceSettingsFile.h"
#include "platform/device/SettingsFile.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
// The text is the content of the device section itself, without the "device" key around it that a
// settings file has.
void ApplyDeviceText(const char* text) {
    auto doc = Json::Document::Parse(text, "[Test] device");
    ApplyDeviceSettings(doc.Root());
}
}  // namespace

TEST(DeviceSettings, SectionOverridesEveryReading) {
    Testing::Harness h;
    ApplyDeviceText(R"({
        "language": "Spanish", "internetReachability": 0, "systemMemorySizeMB": 1024,
        "deviceModel": "Tablet 7", "version": "2.3.1", "identifier": "com.example.kids",
        "platform": "IPhonePlayer", "dpi": 320, "refreshRate": 90 })");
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
    // Has to be a copy: a reference would follow the settings, and the comparisons below would
    // then hold whatever happened.
    const DeviceSettings before = Application::Settings();
    ApplyDeviceText(R"({
        "language": "Klingon", "internetReachability": "wifi", "systemMemorySizeMB": 1.5,
        "deviceModel": 7, "platform": "Amiga", "dpi": -3 })");
    EXPECT_EQ(Application::systemLanguage(), before.systemLanguage);
    EXPECT_EQ(Application::internetReachability(), before.internetReachability);
    EXPECT_EQ(Application::systemMemorySize(), before.systemMemorySizeMB);
    EXPECT_EQ(Application::deviceModel(), before.deviceModel);
    EXPECT_EQ(Application::platform(), before.platform);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);
    // Six values are refused but five lines are expected, so not every refusal here shows up as a
    // "[Device]" line.
    EXPECT_EQ(h.Log().Count("[Device]"), 5);
    // Out-of-range reachability is clamped to the enumeration.
    ApplyDeviceText(R"({"internetReachability": 9})");
    // Only numbers above the range are clamped; -1 is refused with a warning, as the next test
    // shows.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

// Numbers that do not fit are never narrowed: the reading stays, with a warning naming the key.
TEST(DeviceSettings, NumbersOutOfRangeKeepTheReadingWithAWarning) {
    Testing::Harness h;
    // Pairs of a text and the part of its warning that follows "settings key". 4294967296 is 2^32:
    // cut to 32 bits it would become 0, a valid value that means not reachable.
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds.
    const char* cases[][2] = {
        {R"({"internetReachability": 4294967296})", "'internetReachability' is out of range for a 32-bit integer (4294967296)"},
        {R"({"internetReachability": -1})", "'internetReachability' is out of range (-1)"},
        {R"({"internetReachability": 1.5})", "'internetReachability' is not a whole number (1.5)"},
        {R"({"systemMemorySizeMB": 9223372036854775808})", "'systemMemorySizeMB' is out of range for a 32-bit integer"},
        {R"({"refreshRate": "fast"})", "'refreshRate' has the wrong type (a text where an integer is expected)"},
        {R"({"dpi": 1e39})", "'dpi' is out of range for a 32-bit number"},
    };
    for (auto& [text, warning] : cases) {
        SCOPED_TRACE(text);
        // The cases share the global readings, so the known state is set up again for each one;
        // otherwise a value let through by one case would blur the next.
        Application::Settings() = {};
        Application::Settings().internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
        Screen::SetRefreshRate(60);
        // Needed for the count of exactly one line per case further down.
        h.Log().Clear();
        ApplyDeviceText(text);
        EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
        EXPECT_EQ(Application::systemMemorySize(), DeviceSettings{}.systemMemorySizeMB);
        EXPECT_EQ(Screen::refreshRate(), 60);
        EXPECT_FLOAT_EQ(Screen::dpi(), 160);
        // Stops here when the log is empty, since the next lines index its first entry.
        ASSERT_EQ(h.Log().Lines().size(), 1u);
        EXPECT_EQ(h.Log().Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(h.Log().Lines()[0].text.find("[Device] settings key " + std::string(warning)), std::string::npos) << h.Log().Lines()[0].text;
    }
}

TEST(DeviceSettings, FileWithoutDeviceSectionOrUnreadable) {
    Testing::Harness h;
    const char* base = std::getenv("BALLOONS_TEST_TMP");
    // The process id keeps test runs that go on at the same time out of each other's folder.
    auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / ("device-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the file is read below. A named stream would still be open then.
    std::ofstream(dir / "ok.json") << R"({"ads": {}, "device": {"deviceModel": "Phone"}})";
    std::ofstream(dir / "none.json") << R"({"ads": {}})";
    std::ofstream(dir / "bad.json") << "{ not json";
    EXPECT_TRUE(ApplyDeviceSettingsFile((dir / "ok.json").string()));
    EXPECT_EQ(Application::deviceModel(), "Phone");
    // A file without a device section is a success with nothing to apply: the model read from
    // ok.json stays.
    EXPECT_TRUE(ApplyDeviceSettingsFile((dir / "none.json").string()));
    EXPECT_FALSE(ApplyDeviceSettingsFile((dir / "bad.json").string()));
    EXPECT_FALSE(ApplyDeviceSettingsFile((dir / "missing.json").string()));
    // One line for the broken file and one for the missing file; the two that could be read add
    // none.
    EXPECT_EQ(h.Log().Count("[App]"), 2);
    EXPECT_EQ(Application::deviceModel(), "Phone");

    // A folder, a file nested too deep and one too big: one clear line each, the readings stay.
    h.Log().Clear();
    std::filesystem::create_directories(dir / "folder.json");
    EXPECT_FALSE(ApplyDeviceSettingsFile((dir / "folder.json").string()));
    EXPECT_TRUE(h.Log().Contains("cannot read the settings file " + (dir / "folder.json").string() + " (a directory, not a file)"));
    // Only the member that is too deep is dropped. The device section next to it still applies,
    // and the call succeeds.
    std::ofstream(dir / "deep.json") << R"({"device": {"deviceModel": "Deep"}, "sdk": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_TRUE(ApplyDeviceSettingsFile((dir / "deep.json").string()));
    EXPECT_EQ(Application::deviceModel(), "Deep");
    EXPECT_TRUE(h.Log().Contains("key 'sdk' is nested deeper than 64 levels; skipped"));
    std::ofstream(dir / "big.json") << R"({"device": {"deviceModel": "Big"}})";
    // Growing a file this way fills it with zero bytes, so one byte over the limit needs no large
    // text in memory.
    std::filesystem::resize_file(dir / "big.json", Json::MAX_BYTES + 1);  // refused before it is read
    EXPECT_FALSE(ApplyDeviceSettingsFile((dir / "big.json").string()));
    EXPECT_TRUE(h.Log().Contains("is unusable (larger than 16 MB); using defaults"));
    EXPECT_EQ(Application::deviceModel(), "Deep");
    // One line each for the folder, the deep member and the big file.
    EXPECT_EQ(h.Log().Lines().size(), 3u);
    SettingsFile::Reset();
    std::filesystem::remove_all(dir);
}
