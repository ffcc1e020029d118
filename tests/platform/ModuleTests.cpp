// Engine modules: their phases within a frame in registration order, one reset for all, and the
// app's own list (what each module puts back, the frame-end order of audio and scene loads).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/tween/Tween.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

using Trace = std::vector<std::string>;

Module Recorder(const std::string& name, Trace& trace) {
    auto note = [name, &trace](const char* what) { return [name, what, &trace] { trace.push_back(name + ":" + what); }; };
    return {.name = name,
            .frameBegin = note("frameBegin"),
            .fixedStep = note("fixedStep"),
            .beforeLateUpdate = note("beforeLateUpdate"),
            .render = note("render"),
            .frameEnd = note("frameEnd"),
            .reset = note("reset")};
}

// The test's modules leave the world's list with the test.
struct ScopedModules {
    std::vector<std::string> names;
    void Add(Module m) {
        names.push_back(m.name);
        EXPECT_TRUE(World::Get().Modules().Add(std::move(m)));
    }
    ~ScopedModules() {
        for (auto& n : names) World::Get().Modules().Remove(n);
    }
};

// What a component sees of the same frame; it leaves in its first LateUpdate and asks for a
// scene, both of which happen at the end of the frame.
struct Witness : Component {
    Trace* trace = nullptr;
    void Start() override { trace->push_back("Start"); }
    void FixedUpdate() override { trace->push_back("FixedUpdate"); }
    void Update() override { trace->push_back("Update"); }
    void LateUpdate() override {
        trace->push_back("LateUpdate");
        Destroy(gameObject());
        SceneManager::LoadScene("Next");
    }
    void OnDestroy() override { trace->push_back("OnDestroy"); }
};

TEST(Modules, TwoModulesSeeEveryPhaseInTheirRegisteredOrderAroundTheFrame) {
    Testing::Harness h;
    Trace trace;
    ScopedModules scoped;
    scoped.Add(Recorder("Zeta", trace));  // registered first: runs first, whatever its name
    scoped.Add(Recorder("Alpha", trace));
    SceneManager::RegisterScene("Next", 1, [&](Scene&) { trace.push_back("scene built"); });
    h.Create("Witness").AddComponent<Witness>().trace = &trace;
    World::Get().Step(Time::fixedDeltaTime());  // exactly one fixed step
    const Trace expected = {
        "Zeta:frameBegin", "Alpha:frameBegin", "Start", "FixedUpdate", "Zeta:fixedStep", "Alpha:fixedStep",
        "Update", "Zeta:beforeLateUpdate", "Alpha:beforeLateUpdate", "LateUpdate", "Zeta:render", "Alpha:render",
        "OnDestroy", "scene built", "Zeta:frameEnd", "Alpha:frameEnd",
    };
    EXPECT_EQ(trace, expected);
}

TEST(Modules, OneResetResetsEveryModuleInOrderAndTheyStayRegistered) {
    Testing::Harness h;
    Trace trace;
    ScopedModules scoped;
    scoped.Add(Recorder("Zeta", trace));
    scoped.Add(Recorder("Alpha", trace));
    EXPECT_FALSE(World::Get().Modules().Add(Recorder("Zeta", trace))) << "a name registers once";

    World::Reset();
    EXPECT_EQ(trace, (Trace{"Zeta:reset", "Alpha:reset"}));

    trace.clear();
    h.Step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Zeta:frameEnd"), 1) << "still registered, and only once";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Alpha:frameEnd"), 1);

    // A module taken out while a phase runs finishes nothing more from then on.
    trace.clear();
    World::Get().Modules().Add({.name = "Remover", .frameEnd = [] { World::Get().Modules().Remove("Alpha"); }});
    scoped.names.push_back("Remover");
    h.Step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Alpha:frameEnd"), 1) << "Alpha ran before Remover this frame";
    trace.clear();
    h.Step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Alpha:frameBegin"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Zeta:frameBegin"), 1);
}

TEST(Modules, TheAppsModulesArePutBackByOneWorldReset) {
    Testing::Harness h;
    RegisterEngineModules();  // again: nothing changes
    const auto names = World::Get().Modules().Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    float v = 0;
    Tweens::Float(v, 1, 1);
    Physics2D::SetGravity({0, 0});
    Screen::SetSize(300, 200);
    SceneManager::RegisterScene("Somewhere", 5, [](Scene&) {});
    auto pending = SceneManager::LoadSceneAsync("Somewhere");
    Prefabs::Register(Prefab{"Thing", [](GameObject&) {}});
    SortingLayers::Register("Clouds");
    Application::Settings().version = "9.9";
    Sdk::SetBehaviourJson(R"({"firebase": {"fetch": "never"}})");
    Audio::UseRecorder();
    Audio::SetVolume(0.25f);

    World::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Physics2D::gravity().y, -9.81f);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_FALSE(SceneManager::HasScene("Somewhere"));
    h.Step(5);
    EXPECT_FALSE(pending->isDone()) << "the load in flight was forgotten";
    EXPECT_EQ(Prefabs::Find("Thing"), nullptr);
    const auto layers = SortingLayers::Names();
    EXPECT_EQ(std::find(layers.begin(), layers.end(), "Clouds"), layers.end());
    EXPECT_NE(Application::Settings().version, "9.9");
    EXPECT_EQ(Sdk::BehaviourText("firebase", "fetch", "default"), "default");
    EXPECT_EQ(dynamic_cast<RecordingAudioBackend*>(&Audio::Backend()), nullptr) << "back to silence";
    EXPECT_EQ(Audio::volume(), 1.f);
}

// Audio advances before background loads at the end of a frame: sources made by a scene that
// finishes loading there start their clocks on the scene's first whole frame.
TEST(Modules, ASceneLoadedInTheBackgroundStartsItsSoundsOnItsFirstFrame) {
    Testing::Harness h;
    Audio::UseRecorder();
    AudioSource* source = nullptr;
    SceneManager::RegisterScene("Loud", 1, [&](Scene&) {
        source = &h.Create("Speaker").AddComponent<AudioSource>();
        source->SetClip(AudioClip::Create("hum", 1, 8000, std::vector<int16_t>(8000, 100)));  // one second
        source->playOnAwake = true;
    });
    auto load = SceneManager::LoadSceneAsync("Loud");
    for (int frames = 0; !load->isDone() && frames < 20; ++frames) h.Step();
    ASSERT_TRUE(load->isDone());
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f) << "made after this frame's clocks moved";
    h.Step();
    EXPECT_NEAR(source->time(), Testing::Harness::FRAME, 1e-6);
}

}  // namespace
