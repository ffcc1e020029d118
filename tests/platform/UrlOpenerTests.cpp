/*
 * Checks which addresses the application agrees to open, and how an accepted one travels to the
 * desktop's opener program. The first test stays inside the process and compares the recorded
 * addresses and the warnings. The second turns real opening on, puts a script of its own first on
 * PATH and reads back the arguments which that script received. Because the script is a separate
 * process, the test has to wait for its output, and it changes PATH for the whole process until it
 * puts the old value back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/Application.h"
#include "tests/support/Harness.h"

using namespace Engine;
namespace fs = std::filesystem;

TEST(UrlOpener, OnlyWebAndStorePagesOpenAndEverythingElseIsRefusedWithAWarning) {
    Testing::Harness h;
    // Besides foreign schemes, the list has web and store prefixes with nothing after them, a text
    // that a program would read as an option, and addresses with a line break or a control
    // character inside.
    const std::vector<std::string> refused{"javascript:alert(1)", "file:///etc/passwd", "mailto:someone@example.org", "intent://scan#Intent;end",
                                           "ftp://example.org/file", "data:text/html,hello", "-h", "", "https://", "market://",
                                           "https://example.org/\n--help", "https://example.org/\x7f"};
    for (const std::string& url : refused) Application::OpenURL(url);
    EXPECT_TRUE(Application::OpenedUrls().empty());
    // Each of the twelve refusals must give its own warning; a repeated refusal is not folded into
    // an earlier one.
    EXPECT_EQ(h.Log().Count("[Application.OpenURL] refused to open a page that is not a web or store link"), static_cast<int>(refused.size()));
    // Shell characters are no ground for refusal: `$(id)` has to come through unchanged.
    const std::vector<std::string> opened{"http://example.org/a", "https://example.org/?q=1&x=$(id)", "market://details?id=com.example.app",
                                          "itms-apps://apps.apple.com/app/id1"};
    for (const std::string& url : opened) Application::OpenURL(url);
    EXPECT_EQ(Application::OpenedUrls(), opened);
}

// The desktop opener is replaced by a script that writes down the arguments it got; a shell
// seeing the address would run the commands hidden in it.
TEST(UrlOpener, TheAddressReachesTheDesktopOpenerAsOneArgumentAndNoShellRunsIt) {
    Testing::Harness h;
    const char* base = std::getenv("BALLOONS_TEST_TMP");
    // The process id keeps test processes that run side by side out of each other's directory; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("url-opener-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "arguments", opener = dir / "xdg-open";
    // The script writes to "partial" and then renames it, so once "arguments" exists its content
    // is complete and the wait below cannot read half of it.
    std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" << (dir / "partial").string()
                          << "'\nmv '" << (dir / "partial").string() << "' '" << out.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the test's directory because the script itself still has to find
    // `mv`.
    setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    Application::Settings().openUrlsForReal = true;

    Application::OpenURL("file:///etc/passwd");  // refused: never reaches the opener
    // Each form of shell command would create a file of its own, so a file found at the end tells
    // which form was run.
    const std::string url = "https://example.org/?a=$(touch " + (dir / "pwned1").string() + ");touch " + (dir / "pwned2").string() +
                            "&b=`touch " + (dir / "pwned3").string() + "`|touch " + (dir / "pwned4").string();
    Application::OpenURL(url);
    // The opener is a real process: wait for what it wrote, a few seconds at most.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // PATH is restored before the assertion, since a failed ASSERT leaves the test at once.
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(fs::exists(out)) << "the opener did not run";
    std::stringstream written;
    written << std::ifstream(out).rdbuf();
    EXPECT_EQ(written.str(), "1\n" + url + "\n");  // one run, one argument, the address as it was
    for (const char* name : {"pwned1", "pwned2", "pwned3", "pwned4"}) EXPECT_FALSE(fs::exists(dir / name)) << name;
    fs::remove_all(dir);
}
