// The command line: what is accepted, what is refused and why, and the words --help takes from
// the described app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"

using namespace Engine;

namespace {

// What one run of the parser left behind. The help flag is not kept, so a test that needs it has
// to call LaunchOptions::Parse itself.
struct Parsed {
    bool ok = false;
    std::string error;
    LaunchOptions options;
};

Parsed Parse(std::initializer_list<const char*> args) {
    // The first entry stands for the program's name. The parser must skip it: a bare word such as
    // 03_Main is refused as an unexpected argument, so counting "app" would fail the good cases
    // too.
    std::vector<const char*> argv{"app"};
    argv.insert(argv.end(), args.begin(), args.end());
    Parsed p;
    bool help = false;
    p.ok = LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), p.options, p.error, help);
    return p;
}

// Rebuilds the command line for failure messages: {"--size", "0x720"} becomes "--size 0x720", with
// a space before an argument once there is text to part it from.
std::string Joined(std::initializer_list<const char*> args) {
    std::string out;
    for (const char* a : args) out += std::string(out.empty() ? "" : " ") + a;
    return out;
}

// Describes another app for one test and puts the test programs' description back after it.
struct DescribedApp : ::testing::Test {
    // Read while the fixture is being built, before a test body can call DescribeKites, so it
    // holds the description that was in force earlier.
    AppDescription saved = Application::Description();
    // Runs even when an ASSERT leaves the test body early, so the kites never leak into the next
    // test.
    void TearDown() override { Application::Describe(saved); }
    static void DescribeKites() {
        AppDescription kites;
        kites.executable = "kites";
        kites.summary = "fly the kites";
        kites.dataFolderName = "kites";
        kites.modes = {"red", "blue"};
        // An option of the app's own. Parsing puts its value in LaunchOptions::extra under the
        // name given here, without the dashes.
        kites.options = {{"wind", "how hard the wind blows"}};
        Application::Describe(kites);
    }
};

}  // namespace

TEST(LaunchOptionsParse, RefusesEveryBadValueWithTheReason) {
    struct Case {
        // The list does not own its strings. Its array lives as long as the braced Case it was
        // written in, so keep the cases in this local table; a copy that outlives the table would
        // dangle.
        std::initializer_list<const char*> args;
        // A fragment looked for inside the message, so a row can quote just the part that matters.
        const char* error;
    };
    // Values come both as "--name value" and "--name=value", since both spellings must reach the
    // same checks. 1e39 is a proper number but above the largest float, about 3.4e38, and is
    // refused like inf. The low-memory row expects "--event 20:lowmemory" because that option is
    // turned into an event before the end of the run is checked.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds needs a number of seconds, not 'nan'"},
        {{"--seconds", "1e39"}, "--seconds needs a number of seconds"},
        {{"--seconds=inf"}, "--seconds needs a number of seconds"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--seconds", "5s"}, "--seconds needs a number of seconds"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--size", "1280x720junk"}, "--size needs WIDTHxHEIGHT, not '1280x720junk'"},
        {{"--size", "1280junkx720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--sceen=03_Main"}, "unknown option --sceen"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"03_Main"}, "unexpected argument '03_Main'"},
        {{"--headless=no"}, "--headless takes no value"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed="}, "--seed needs a whole number"},
        {{"--low-memory-at=nan"}, "--low-memory-at needs a number of seconds, not 'nan'"},
        {{"--low-memory-at", "-2"}, "--low-memory-at needs a number of seconds"},
        {{"--screenshot", "nan:shot.png"}, "--screenshot needs SECONDS:FILE"},
        {{"--screenshot", "5:"}, "--screenshot needs SECONDS:FILE"},
        {{"--screenshot", "shot.png"}, "--screenshot needs SECONDS:FILE"},
        {{"--event", "30:sleep"}, "unknown kind 'sleep'"},
        {{"--event=nan:offline"}, "the time must be a number of game seconds"},
        // A moment after the end of the run would never come; the order of the options is free.
        {{"--seconds", "10", "--screenshot", "10.5:shot.png"}, "--screenshot at 10.5 s comes after the end of the run (--seconds 10)"},
        {{"--screenshot", "11:shot.png", "--seconds", "10"}, "comes after the end of the run"},
        {{"--seconds", "10", "--event", "12:offline"}, "--event 12:offline comes after the end of the run (--seconds 10)"},
        {{"--seconds", "10", "--low-memory-at=20"}, "--event 20:lowmemory comes after the end of the run"},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(c.args);
        // EXPECT rather than ASSERT lets the remaining rows run after one fails; the joined
        // arguments tell which row it was.
        EXPECT_FALSE(p.ok) << Joined(c.args);
        EXPECT_NE(p.error.find(c.error), std::string::npos) << Joined(c.args) << " gave: " << p.error;
    }
}

TEST(LaunchOptionsParse, KeepsWhatGoodOptionsSay) {
    // The screenshot at 12.5 falls exactly on the end of the run and must pass. --low-memory-at
    // stands between two --event options to show that all three land in one list.
    Parsed p = Parse({"--headless", "--seconds", "12.5", "--size=640x360", "--seed", "9", "--screenshot", "12.5:end.png", "--event", "3:offline",
                      "--low-memory-at=4", "--event=5:online:carrier", "--scene", "03_Main", "--mode=frutas", "--autoplay"});
    // Stops here on failure, because the lines below dereference seconds and index into lists that
    // a refused command line may leave empty.
    ASSERT_TRUE(p.ok) << p.error;
    const LaunchOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_FLOAT_EQ(*o.seconds, 12.5f);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.seed, 9u);
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].file, "end.png");
    EXPECT_EQ(o.scene, "03_Main");
    EXPECT_EQ(o.mode, "frutas");
    ASSERT_EQ(o.events.size(), 3u);
    // Events are read back through ToString in the T:KIND[:ARG] form. The times were given in
    // rising order, so this does not tell command-line order from time order.
    EXPECT_EQ(o.events[0].ToString(), "3:offline");
    EXPECT_EQ(o.events[1].ToString(), "4:lowmemory");
    EXPECT_EQ(o.events[2].ToString(), "5:online:carrier");
    // Moments at the very end are still reached.
    EXPECT_TRUE(Parse({"--seconds", "10", "--screenshot", "10:end.png", "--event", "10:back"}).ok);
}

TEST_F(DescribedApp, OnlyTheDescribedAppsOwnOptionsPass) {
    DescribeKites();
    Parsed wind = Parse({"--wind=strong"});
    ASSERT_TRUE(wind.ok) << wind.error;
    // at() throws when the key is missing, so a value stored under another name fails the test
    // too.
    EXPECT_EQ(wind.options.extra.at("wind"), "strong");
    EXPECT_NE(Parse({"--wind"}).error.find("--wind needs a value (--wind=VALUE)"), std::string::npos);
    EXPECT_NE(Parse({"--rain=heavy"}).error.find("unknown option --rain"), std::string::npos);
    EXPECT_EQ(LaunchOptions::HelpLine(), "Run 'kites --help' for the options.");
}

TEST_F(DescribedApp, HelpAndDataFolderComeFromTheDescription) {
    DescribeKites();
    const std::string help = LaunchOptions::HelpText();
    // Covers each part of the description: executable, summary, data folder, modes and own
    // options, plus --event, which the engine adds for any app.
    for (const char* expected : {"kites - fly the kites\n", "Usage: kites [options]", "~/.local/share/kites", "red, blue",
                                 "--wind=VALUE", "how hard the wind blows", "--event T:KIND[:ARG]"})
        EXPECT_NE(help.find(expected), std::string::npos) << expected << " in\n" << help;
    EXPECT_EQ(help.find("balloon"), std::string::npos) << help;

    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. After that, xdg is used
    // just to tell whether the variable was set at all.
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/data/user", 1);
    EXPECT_EQ(LaunchOptions{}.DataFolder(), "/data/user/kites");
    LaunchOptions withDir;
    // A folder given outright is used as it stands: no "kites" is appended, and XDG_DATA_HOME,
    // still set here, has no say.
    withDir.dataDir = "/tmp/run";
    EXPECT_EQ(withDir.DataFolder(), "/tmp/run");
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    // The kites description gives no identifier, and this is what the app reports in that case.
    EXPECT_EQ(Application::identifier(), "com.example.app");
}

namespace {

// Sets environment variables for one test and puts the old values back after it.
struct Environment {
    // One entry for each Set call, in call order. nullopt means the variable did not exist, which
    // is different from an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    // A null value removes the variable. The old value is copied into a string first, since the
    // pointer from getenv may not survive the change.
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    // Goes backwards so that a name set twice ends with its oldest value. XDG_CONFIG_HOME below is
    // set to the user folder and then unset: undoing brings back the user folder first, then what
    // was there before the test.
    ~Environment() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }
};

}  // namespace

TEST_F(DescribedApp, DataAndSettingsFoldersFollowTheBaseDirectoryRules) {
    DescribeKites();
    struct Case {
        // Null leaves the variable unset, while "" sets it to nothing; both must fall back to the
        // home folder.
        const char* xdgData;
        const char* home;
        const char* expected;
    };
    // A relative base directory is invalid and ignored.
    for (const Case& c : {Case{"/data/user", "/home/ann", "/data/user/kites"}, Case{nullptr, "/home/ann", "/home/ann/.local/share/kites"},
                          Case{"", "/home/ann", "/home/ann/.local/share/kites"}, Case{"relative/dir", "/home/ann", "/home/ann/.local/share/kites"}}) {
        // Lives for one pass of the loop, so the variables are back to their old values before the
        // next case sets its own.
        Environment env;
        env.Set("XDG_DATA_HOME", c.xdgData);
        env.Set("HOME", c.home);
        EXPECT_EQ(LaunchOptions{}.DataFolder(), c.expected) << (c.xdgData ? c.xdgData : "(unset)");
    }

    const char* tmp = std::getenv("BALLOONS_TEST_TMP");
    const std::filesystem::path root = std::filesystem::path(tmp ? tmp : "/tmp") / "settings-lookup";
    // Clears what an interrupted run may have left, so that the lookup sees just the files made
    // below.
    std::filesystem::remove_all(root);
    // All four candidates exist at the start. The steps below take away the current winner one at
    // a time, so each check shows which folder comes next.
    for (const char* dir : {"home/.config/kites", "user/kites", "system1/kites", "system2/kites"}) {
        std::filesystem::create_directories(root / dir);
        std::ofstream(root / dir / "settings.json") << "{}";
    }
    const std::string r = root.string();
    Environment env;
    env.Set("HOME", (r + "/home").c_str());
    env.Set("XDG_CONFIG_HOME", (r + "/user").c_str());
    env.Set("XDG_CONFIG_DIRS", (r + "/system1:" + r + "/system2").c_str());
    // The user's file first, then the system folders in their order.
    EXPECT_EQ(LaunchOptions::DefaultSettingsFile(), r + "/user/kites/settings.json");
    // Without the variable the user's folder becomes .config under HOME. The file in user/kites
    // still exists but is no longer looked at.
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(LaunchOptions::DefaultSettingsFile(), r + "/home/.config/kites/settings.json");
    std::filesystem::remove_all(root / "home");
    EXPECT_EQ(LaunchOptions::DefaultSettingsFile(), r + "/system1/kites/settings.json");
    std::filesystem::remove_all(root / "system1");
    EXPECT_EQ(LaunchOptions::DefaultSettingsFile(), r + "/system2/kites/settings.json");
    std::filesystem::remove_all(root / "system2");
    // With no file left the answer is an empty string, not the path of a file that could be
    // created.
    EXPECT_EQ(LaunchOptions::DefaultSettingsFile(), "");
}

TEST_F(DescribedApp, KioskAndVersionOnTheCommandLine) {
    DescribeKites();
    EXPECT_TRUE(Parse({"--kiosk"}).options.kiosk);
    EXPECT_FALSE(Parse({}).options.kiosk);
    EXPECT_NE(Parse({"--kiosk=yes"}).error.find("--kiosk takes no value"), std::string::npos);
    // The unknown --bogus comes after --version and would be refused by itself; here the parse
    // must still succeed and report the version request. The count of 3 passed below has to match
    // this list.
    std::vector<const char*> argv{"kites", "--version", "--bogus"};
    LaunchOptions o;
    std::string error;
    bool help = false, version = false;
    EXPECT_TRUE(LaunchOptions::Parse(3, argv.data(), o, error, help, version));
    EXPECT_TRUE(version);
    EXPECT_EQ(LaunchOptions::VersionText(), "kites 1.0.0");
    EXPECT_NE(LaunchOptions::HelpText().find("--kiosk"), std::string::npos);
}
