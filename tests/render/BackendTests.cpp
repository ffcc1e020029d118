/*
 * Checks drawing to an offscreen target and to a window, first in process and then by running the
 * built game. The in-process tests read pixels, a saved PNG or an error text straight from the
 * backend objects. The game tests go through a shell: the exit status, the captured output and the
 * screenshot left on disk are their only evidence. They are compiled only when BALLOONS_BINARY is
 * defined, and skip themselves when the binary does not exist.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/device/LaunchOptions.h"
#include "platform/device/Screen.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/WindowBackend.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
// Runs a shell command line built only from fixed text and test paths; returns its exit status.
int RunCommand(const std::string& command, std::string* output = nullptr) {
    // Folds stderr into the pipe, so error messages land in the captured text too.
    std::string line = command + " 2>&1";
    FILE* p = popen(line.c_str(), "r");
    if (!p) return -1;
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Reached only after reading to end of file; a child with more output than the pipe holds
    // would otherwise block while we wait for it.
    int status = pclose(p);
    if (output) *output = out;
    // A child killed by a signal has no exit code and gives -1, as a failed popen does, so neither
    // passes for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
bool HaveXvfb() { return RunCommand("command -v xvfb-run >/dev/null") == 0; }

// Restores an environment variable when the test ends.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        // Copied into a string because later setenv or unsetenv calls may invalidate getenv's
        // pointer. An empty optional means the variable was unset, which differs from set but
        // empty.
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};
}  // namespace

TEST(OffscreenBackend, DrawsLayersInOrderAndSavesThePicture) {
    Testing::Harness h;
    OffscreenBackend target;
    std::string error;
    ASSERT_TRUE(target.OpenSize(320, 180, error)) << error;
    EXPECT_EQ(Screen::width(), 320);
    // Half the view height is 5 units, so 10 units span 180 pixels.
    RenderTest::MakeCamera(5, {0, 0, 0, 1});  // 18 px per unit
    // The background square has the higher order but the lower layer: the balloon covers it.
    RenderTest::MakeSquare("sky", {0, 0, 1, 1}, {0, 0, 0}, 6, "Background", 100);
    RenderTest::MakeSquare("balloon", {1, 0, 0, 1}, {2, 0, 0}, 4, "Balloons", 0);
    target.Render();
    // The sky spans x 106 to 214 and the balloon 160 to 232, so x = 196 lies in both, while x =
    // 124 below lies in the sky only.
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(160 + 18 * 2, 90), {1, 0, 0, 1}));   // balloon over sky
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(160 - 18 * 2, 90), {0, 0, 1, 1}));   // sky alone
    EXPECT_TRUE(RenderTest::Near(target.PixelAt(5, 5), {0, 0, 0, 1}));               // background colour

    auto file = RenderTest::TempDir("offscreen") / "shot.png";
    ASSERT_TRUE(target.SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    SDL_FreeSurface(png);
}

TEST(WindowBackend, WithoutADisplayItSaysHowToRun) {
    Testing::Harness h;
    // The guards must be built before the variables are cleared, since they save the values on
    // construction. SDL_VIDEODRIVER goes as well: a value such as "dummy" would let SDL start with
    // no display.
    EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    WindowBackend window;
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(window.Open(o, error));
    EXPECT_NE(error.find("run with --headless or under xvfb-run"), std::string::npos) << error;
}

#ifdef BALLOONS_BINARY
namespace {
// The macro must be a string literal, because the commands below join it to neighbouring literals.
bool HaveGame() { return std::filesystem::exists(BALLOONS_BINARY); }
}  // namespace
TEST(WindowBackend, GameOpensUnderXvfbAndClosesCleanly) {
    if (!HaveGame()) GTEST_SKIP() << "the game binary is not built";
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = RenderTest::TempDir("xvfb");
    auto shot = dir / "window.png";
    std::string out;
    // The X server's GL driver and desktop bus keep a few bytes past exit, out of our reach;
    // leak checks of our own code run in every other test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Our option goes last so that it overrides an inherited detect_leaks. The null check is
    // needed because a std::string cannot be built from a null pointer.
    std::string env = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    // With -a, xvfb-run picks a free display number, so a server already running does not get in
    // the way.
    int rc = RunCommand(env + "xvfb-run -a -s '-screen 0 1280x720x24' '" BALLOONS_BINARY "' --seconds 1 --size 640x360 --data-dir '" + (dir / "data").string() +
                     "' --screenshot '0.5:" + shot.string() + "'",
                 &out);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("[Render] window 640x360"), std::string::npos) << out;
    EXPECT_NE(out.find("[App] quit after"), std::string::npos) << out;
    // Its count of frames on closing: at least the first one shown, never more than were stepped.
    int presented = -1, stepped = -1;
    // If the line is missing, both counts stay -1 and the check for at least one frame fails.
    if (size_t at = out.find("[Render] frames presented "); at != std::string::npos)
        std::sscanf(out.c_str() + at, "[Render] frames presented %d of %d stepped", &presented, &stepped);
    EXPECT_GE(presented, 1) << out;
    EXPECT_LE(presented, stepped) << out;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << out;
    EXPECT_EQ(png->w, 640);
    SDL_FreeSurface(png);
}

TEST(WindowBackend, GameWithoutDisplayExitsWithTheMessage) {
    if (!HaveGame()) GTEST_SKIP() << "the game binary is not built";
    auto dir = RenderTest::TempDir("nodisplay");
    std::string out;
    // env -u removes the variables for the child only, so no EnvGuard is needed. A crash would
    // also give a nonzero status; the message check tells the two apart.
    int rc = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" BALLOONS_BINARY "' --seconds 1 --data-dir '" + (dir / "data").string() + "'", &out);
    EXPECT_NE(rc, 0);
    EXPECT_NE(out.find("run with --headless or under xvfb-run"), std::string::npos) << out;
}

TEST(OffscreenBackend, HeadlessGameWritesScreenshotsAtTheAskedSize) {
    if (!HaveGame()) GTEST_SKIP() << "the game binary is not built";
    auto dir = RenderTest::TempDir("headless-shot");
    auto shot = dir / "headless.png";
    std::string out;
    int rc = RunCommand("'" BALLOONS_BINARY "' --headless --seconds 1 --size 400x300 --data-dir '" + (dir / "data").string() + "' --screenshot '0.5:" +
                     shot.string() + "'",
                 &out);
    EXPECT_EQ(rc, 0) << out;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << out;
    EXPECT_EQ(png->w, 400);
    EXPECT_EQ(png->h, 300);
    SDL_FreeSurface(png);
}
#endif
