// Device events scripted in game time, and the notifications an app gets at launch and when it
// goes to the background and back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/device/DeviceEvents.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// What a component hears of the app's state and of the back key, frame by frame.
class Listener : public Component {
public:
    // Kept in the order the callbacks came, so the tests can check the order as well as the texts.
    // A test clears it to start a new stretch.
    std::vector<std::string> heard;
    // Frame numbers rather than a count: they show which frame saw the key, and that no second
    // frame did.
    std::vector<int64_t> backFrames;
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "focus lost"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "paused" : "not paused"); }
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) backFrames.push_back(Time::frameCount());
    }
};

// Turns texts into events for a script. A refused text fails the test with the parser's reason and
// is left out of the list. The check has to be an EXPECT, because gtest's ASSERT macros return
// without a value and do not compile in a function that returns one.
std::vector<DeviceEvent> Events(std::initializer_list<const char*> texts) {
    std::vector<DeviceEvent> out;
    for (const char* t : texts) {
        std::string error;
        auto e = ParseDeviceEvent(t, error);
        EXPECT_TRUE(e) << t << ": " << error;
        if (e) out.push_back(*e);
    }
    return out;
}

struct DeviceEventTest : ::testing::Test {
    // Must stay declared before listener: members are initialised in the order of declaration, and
    // listener is created through h.
    Testing::Harness h;
    Listener& listener = h.Create("Listener").AddComponent<Listener>();
    // Frames as the app runs them: each frame, then the events that are due.
    void Run(DeviceEventScript& script, float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. Without it, a product such as
        // 59.f / 60 * 60 that came out a hair below 59 would lose a whole frame.
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            h.Step();
            // Runs after the step, so a key pressed by an event is first seen by Update in the
            // frame that follows.
            script.RunDue(Time::timeAsDouble());
        }
    }
};

}  // namespace

TEST(DeviceEventParse, ReadsEveryKindAndRefusesWhatIsNotAnEvent) {
    struct Good {
        const char* text;
        DeviceEventKind kind;
        float seconds;
    };
    // The loop below also writes each event back and compares it with its text, so a row may only
    // use a spelling that ToString produces.
    const Good good[] = {
        {"30:offline", DeviceEventKind::Offline, 30},      {"45:online", DeviceEventKind::Online, 45},
        {"45.5:online:carrier", DeviceEventKind::Online, 45.5f}, {"46:online:lan", DeviceEventKind::Online, 46},
        {"0:pause", DeviceEventKind::Pause, 0},            {"2:resume", DeviceEventKind::Resume, 2},
        {"3:focus-lost", DeviceEventKind::FocusLost, 3},   {"4:focus", DeviceEventKind::Focus, 4},
        {"5:lowmemory", DeviceEventKind::LowMemory, 5},    {"6:back", DeviceEventKind::Back, 6},
        {"7:stall:0.25", DeviceEventKind::Stall, 7},
    };
    for (const auto& g : good) {
        std::string error;
        auto e = ParseDeviceEvent(g.text, error);
        // An ASSERT, since the lines below dereference the result and must not run when it is
        // empty.
        ASSERT_TRUE(e) << g.text << ": " << error;
        EXPECT_EQ(e->kind, g.kind) << g.text;
        EXPECT_FLOAT_EQ(e->seconds, g.seconds) << g.text;
        EXPECT_EQ(e->ToString(), g.text);  // written back as it was given
    }
    std::string error;
    EXPECT_FLOAT_EQ(ParseDeviceEvent("7:stall:0.25", error)->stallSeconds, 0.25f);
    EXPECT_EQ(ParseDeviceEvent("1:online:carrier", error)->reachability, NetworkReachability::ReachableViaCarrierDataNetwork);

    struct Bad {
        const char* text;
        const char* error;
    };
    // Among the times, 1e39 is an ordinary double but lies above the largest float, about 3.4e38,
    // so it is refused like inf. Kinds are matched with their case, and a stall must have a length
    // that is a number, above 0 and below 4000.
    const Bad bad[] = {
        {"", "needs SECONDS:KIND"},
        {"30", "needs SECONDS:KIND"},
        {"soon:offline", "the time must be a number"},
        {"nan:offline", "the time must be a number"},
        {"inf:pause", "the time must be a number"},
        {"1e39:pause", "the time must be a number"},
        {"-1:offline", "the time must be a number"},
        {":offline", "the time must be a number"},
        {"30:", "unknown kind ''"},
        {"30:sleep", "unknown kind 'sleep' (kinds: offline, online, pause"},
        {"30:Offline", "unknown kind"},
        {"30:online:wifi", "online takes lan or carrier"},
        {"30:pause:2", "pause takes no argument"},
        {"30:stall", "stall needs the wall seconds"},
        {"30:stall:0", "stall needs the wall seconds"},
        {"30:stall:nan", "stall needs the wall seconds"},
        {"30:stall:4000", "stall needs the wall seconds"},
    };
    for (const auto& b : bad) {
        std::string why;
        EXPECT_FALSE(ParseDeviceEvent(b.text, why)) << b.text;
        // Looks for a part of the message, so a row may hold just its beginning, as the one with
        // the list of kinds does.
        EXPECT_NE(why.find(b.error), std::string::npos) << b.text << " gave: " << why;
    }
}

TEST_F(DeviceEventTest, LaunchThenBackgroundAndBackSendWhatAPhoneSends) {
    Application::SendLaunchNotifications();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"focus", "not paused"}));
    listener.heard.clear();

    // Already in the foreground: the second resume and the window's first focus change nothing.
    DeviceEventScript script(Events({"1:pause", "1:pause", "3:resume", "3.5:resume", "4:focus-lost", "5:focus"}));
    Application::SetFocused(true);
    // Runs 59 of the 60 frames in the first second. Nothing may be heard yet, which ties the pause
    // to the frame that reaches its time and not to the one before.
    Run(script, 59.f / 60);
    EXPECT_TRUE(listener.heard.empty());
    Run(script, 1.f / 60);  // the frame that reaches 1 s, then the event
    // Both pauses fall due in this frame, but the second finds the app already paused and adds
    // nothing. Focus goes before the pause, and on the way back it returns after it.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"focus lost", "paused"}));
    EXPECT_TRUE(Application::isPaused());
    Run(script, 2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"focus lost", "paused", "not paused", "focus"}));
    // Goes from 3 s to 5 s. The repeated resume at 3.5 s is silent, and the window then loses and
    // regains focus without any pause.
    Run(script, 2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"focus lost", "paused", "not paused", "focus", "focus lost", "focus"}));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(h.Log().Contains("[Device] event 1:pause"));
}

TEST_F(DeviceEventTest, NetworkGoesAndComesBackAsItWas) {
    // Starting on the carrier network makes the plain online at 2 s telling: it has to bring back
    // the kind that was there before, not a fixed one.
    Application::Settings().internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    DeviceEventScript script(Events({"1:offline", "2:online", "3:offline", "4:online:lan", "5:online:carrier"}));
    const NetworkReachability expected[] = {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                                            NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork,
                                            NetworkReachability::ReachableViaCarrierDataNetwork};
    // Half a second first, so that the one-second runs below end between two events, at 1.5 s, 2.5
    // s and so on, and each of them covers exactly one event.
    Run(script, 0.5f);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    for (NetworkReachability r : expected) {
        Run(script, 1);
        EXPECT_EQ(Application::internetReachability(), r);
    }
}

TEST_F(DeviceEventTest, BackKeyIsOnePressSeenByTheNextFrame) {
    DeviceEventScript script(Events({"0.5:back"}));
    Run(script, 0.5f);
    // Read after the run, so this is the frame whose step came just before the event.
    const int64_t eventFrame = Time::frameCount();
    // Far longer than the single frame needed, to show that the press does not repeat.
    Run(script, 1);
    EXPECT_EQ(listener.backFrames, std::vector<int64_t>{eventFrame + 1});
}

TEST_F(DeviceEventTest, SameTimeKeepsTheGivenOrderAndLowMemoryAndStallHappen) {
    int lowMemory = 0;
    Application::lowMemory().Subscribe([&] { ++lowMemory; });
    // The stall is listed first but is due last: events are ordered by time, and the three at 0.1
    // s keep the order given here.
    DeviceEventScript script(Events({"0.2:stall:0.05", "0.1:offline", "0.1:lowmemory", "0.1:online"}));
    const auto before = std::chrono::steady_clock::now();
    Run(script, 0.3f);
    // The stall takes wall time, which the game clock does not show. Only the lower bound is
    // checked, because a busy machine may take longer.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 0.05);
    EXPECT_EQ(lowMemory, 1);
    const int offline = h.Log().IndexOf("[Device] event 0.1:offline");
    const int memory = h.Log().IndexOf("[Device] event 0.1:lowmemory");
    const int online = h.Log().IndexOf("[Device] event 0.1:online");
    const int stall = h.Log().IndexOf("[Device] event 0.2:stall:0.05");
    // The chain needs just one test against 0: once offline is found, each later index must be
    // greater, so a line that is missing with a negative index fails too.
    EXPECT_TRUE(offline >= 0 && offline < memory && memory < online && online < stall) << offline << " " << memory << " " << online << " " << stall;
}

TEST(DeviceEventSettings, ReadsTheListAndSkipsWhatIsNotAnEvent) {
    Testing::LogCapture log;
    // The two bad elements fail in different ways: 7 is not a text at all, while "4:sleep" is a
    // text that does not parse. Their warnings differ, and both name the index.
    auto doc = Json::Document::Parse(R"({"events": ["3:offline", 7, "4:sleep", "5:online:carrier"]})", "[Settings] s.json");
    auto events = ReadDeviceEvents(doc.Root(), "[Settings] s.json");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ToString(), "3:offline");
    EXPECT_EQ(events[1].ToString(), "5:online:carrier");
    EXPECT_EQ(log.Count("[Settings] s.json key 'events[1]' has the wrong type"), 1);
    EXPECT_EQ(log.Count("[Settings] s.json key 'events[2]' is not an event"), 1);

    // A single text is not taken as a list of one.
    auto notAList = Json::Document::Parse(R"({"events": "3:offline"})", "[Settings] s.json");
    EXPECT_TRUE(ReadDeviceEvents(notAList.Root(), "[Settings] s.json").empty());
    EXPECT_EQ(log.Count("key 'events' has the wrong type"), 1);
    EXPECT_TRUE(ReadDeviceEvents(Json::Document::Parse("{}", "[Settings] s.json").Root(), "[Settings] s.json").empty());
    // Two warnings from the first document and one from the second. A document without the key is
    // normal and logs nothing.
    EXPECT_EQ(log.Lines().size(), 3u);
}
