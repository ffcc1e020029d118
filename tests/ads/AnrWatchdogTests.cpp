// The ANR watchdog's real thread against a main thread that runs frames, freezes and recovers.
// Wall time is the point here: the freezes are real sleeps of the main thread, kept short with a
// short limit. (Its own program, so that the thread sanitizer suite can run it alone.)
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "ads/SystemControlQFN.h"
#include "platform/sdk/android/AnrWatchdog.h"
#include "platform/sdk/android/SystemControlPlugin.h"
#include "tests/ads/AdsFixture.h"

using namespace Quillfen;

namespace {

constexpr double LIMIT = 0.3;

struct WatchdogTest : AdsTest::AdsTestBase {
    std::vector<int> announced;

    SystemControlQFN& Tracker() {
        Behaviour({}, {{"watchdogSeconds", LIMIT}, {"watchdogPollSeconds", 0.01}});
        auto& tracker = Object().AddComponent<SystemControlQFN>();
        tracker.OnANRDetected.Subscribe([this](int32_t n) { announced.push_back(n); });
        h.Step();
        return tracker;
    }
    // Frames as a running app makes them: one every few milliseconds of wall time.
    void Frames(double wallSeconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < until) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static void Freeze(double wallSeconds) { std::this_thread::sleep_for(std::chrono::duration<double>(wallSeconds)); }
};

}  // namespace

TEST_F(WatchdogTest, RunningFramesAreNeverReported) {
    Tracker();
    Frames(1.0);
    EXPECT_EQ(Engine::Android::CurrentWatchdog()->Reports(), 0);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(h.Log().Contains("[ANR tracker]"));
    EXPECT_TRUE(h.Log().Contains("[FROM JAVA]: watchdog started: a frame must finish every 0.3 s"));
}

TEST_F(WatchdogTest, EachFreezeIsReportedOnceWithItsDescription) {
    SystemControlQFN& tracker = Tracker();
    Frames(0.1);
    Freeze(LIMIT * 3);  // the main thread sleeps between two frames
    Frames(0.1);
    ASSERT_EQ(announced, std::vector<int>{1});
    EXPECT_EQ(h.Log().Count("[ANR tracker]: the main thread has not finished a frame for 0.3 s (limit 0.3 s)"), 1);
    EXPECT_TRUE(h.Log().Contains("stopped between frames, after frame"));
    EXPECT_TRUE(h.Log().Contains("[FROM JAVA]: the main thread finished a frame again after 0.9 s"));

    tracker.CreateANR();  // the plug-in blocks the main thread past the limit
    Frames(0.1);
    EXPECT_EQ(announced, (std::vector<int>{1, 2}));
    EXPECT_EQ(h.Log().Count("[ANR tracker]"), 2);
    EXPECT_TRUE(h.Log().Contains("during a freeze forced by forceANR"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SystemControlQFN::PP_ANR_AMOUNT), 2);

    // A component whose Update blocks: the freeze is placed inside that frame.
    struct Blocking : Engine::Component {
        bool once = true;
        void Update() override {
            if (std::exchange(once, false)) Freeze(LIMIT * 2);
        }
    };
    h.Create("Blocking").AddComponent<Blocking>();
    h.Step();  // blocks
    Frames(0.1);
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(h.Log().Contains("during starts, updates and sequences"));
}

TEST_F(WatchdogTest, StopsWithItsObjectAndReportsNothingAfterwards) {
    Tracker();
    Frames(0.05);
    Engine::Android::AnrWatchdog* dog = Engine::Android::CurrentWatchdog();
    ASSERT_TRUE(dog && dog->IsRunning());
    Engine::World::Get().Destroy(*object);
    h.Step();
    object = nullptr;
    EXPECT_FALSE(dog->IsRunning());
    Freeze(LIMIT * 2);
    h.Step();
    EXPECT_EQ(dog->Reports(), 0);
    EXPECT_FALSE(h.Log().Contains("[ANR tracker]"));
}

TEST(AnrWatchdog, StartTwiceKeepsOneThreadAndStopJoinsIt) {
    std::atomic<int> freezes{0};
    Engine::Android::AnrWatchdog dog([&](const std::string&) { ++freezes; }, nullptr);
    dog.Start({0.2, 0.01});
    dog.Start({0.2, 0.01});  // only the settings and the clock
    for (int i = 0; i < 20; ++i) {
        dog.FrameBegan(i);
        dog.FrameFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    dog.Phase("a long task");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    dog.Stop();
    EXPECT_FALSE(dog.IsRunning());
    EXPECT_EQ(freezes.load(), 1);
    dog.Stop();  // stopping a stopped watchdog is harmless
}
