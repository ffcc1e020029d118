// The main game under load: one frame with 100 balloons in flight (logic and draw list, a
// painter that draws nothing) with the packaged content and the app's managers, heap
// allocations per frame once the pools have warmed up (in the main scene and in the menu the
// app opens on), and simulated seconds per wall second of the whole main scene run by its bot.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/core/AllocationCounter.h"
#include "game/classic/ClassicBot.h"
#include "game/main/Balloon.h"
#include "game/main/MainGameBot.h"
#include "game/main/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "scenes/Scenes.h"
#include "tests/game/GameScene.h"
#include "tests/support/TestApp.h"

using namespace Engine;

namespace {

// The game's drawing layers, as the test programs describe them.
[[maybe_unused]] const bool DESCRIBED = (Application::Describe(Testing::TestAppDescription()), true);

class NullPainter : public Painter {
public:
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void Clear(Color) override {}
    void DrawTriangles(const Sprite*, Vector2, const Vertex*, int, const int*, int) override {}
};

constexpr float FRAME = Testing::Harness::FRAME;

// Keeps `count` balloons rising, taking from the pool as earlier ones leave the screen.
void KeepBalloons(int count) {
    auto& pool = *MainGame::Spawner::Instance->balloonsPool;
    while (pool.CountActive() < count) pool.Get();
}

void Frame(NullPainter& painter) {
    World::Get().Step(FRAME);
    DrawList::RenderFrame(painter);
}

// The app's set-up in this process: the packaged content, a fresh data folder, the scenes as
// the app registers them (with the app's "Managers" template), headless; with `autoplay` the
// scenes bring their bots as they do for `balloons --autoplay`.
class App {
public:
    explicit App(const char* name, bool autoplay = false, int mode = static_cast<int>(GameMode::frutas)) {
        Log::SetEcho(false);
        _dataDir = std::filesystem::temp_directory_path() / (std::string("bench-") + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        LaunchOptions::Current() = {};
        LaunchOptions::Current().headless = true;
        LaunchOptions::Current().autoplay = autoplay;
        LaunchOptions::Current().dataDir = _dataDir.string();
        Resources::SetRoot(BALLOONS_RESOURCE_DIR);
        if (mode >= 0) PlayerPrefs::SetInt(MainGame::PP_GameMode, mode);
        RegisterAllScenes();
    }
    ~App() {
        World::Reset();
        Sdk::AnalyticsLog::Get().Close();
        Sdk::AnalyticsLog::Get().SetPath("");
        LaunchOptions::Current() = {};
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    Testing::Harness h;

private:
    std::filesystem::path _dataDir;
};

// The main game as the app runs it: the packaged content, the app's "Managers" template (ads,
// analytics and its stand-ins, audio, texts, popups, network watching), the fruit mode past its
// intro, and `count` balloons in flight. Logic (one engine frame) and the draw list are timed
// apart as well as together.
void BM_MainGameFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    App app("main-frame");
    SceneManager::LoadScene("03_Main");
    app.h.RunSeconds(12);  // past the intro; the managers have started meanwhile
    if (!MainGame::Spawner::Instance) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    MainGame::Spawner::Instance->StopGame();
    NullPainter painter;
    KeepBalloons(count);
    for (int i = 0; i < 120; ++i) Frame(painter);
    using Clock = std::chrono::steady_clock;
    Clock::duration logic{}, draw{};
    for (auto _ : state) {
        KeepBalloons(count);
        const auto t0 = Clock::now();
        World::Get().Step(FRAME);
        const auto t1 = Clock::now();
        DrawList::RenderFrame(painter);
        draw += Clock::now() - t1;
        logic += t1 - t0;
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    };
    state.counters["logic_us"] = us(logic);
    state.counters["draw_list_us"] = us(draw);
    state.counters["balloons"] = static_cast<double>(MainGame::Spawner::Instance->balloonsPool->CountActive());
}
BENCHMARK(BM_MainGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame over the test art and two managers: the scene alone, without the app around it.
void BM_MainGameFrame100BalloonsTestArt(benchmark::State& state) {
    Log::SetEcho(false);
    GameTest::GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    s.h.RunSeconds(12);  // past the intro
    MainGame::Spawner::Instance->StopGame();
    NullPainter painter;
    KeepBalloons(100);
    for (int i = 0; i < 120; ++i) Frame(painter);
    for (auto _ : state) {
        KeepBalloons(100);
        Frame(painter);
    }
    state.counters["balloons"] = static_cast<double>(MainGame::Spawner::Instance->balloonsPool->CountActive());
}
BENCHMARK(BM_MainGameFrame100BalloonsTestArt)->Unit(benchmark::kMicrosecond);

// Runs `warmUpFrames` frames, then counts heap allocations over the measured ones.
void CountAllocationsPerFrame(benchmark::State& state, int warmUpFrames) {
    NullPainter painter;
    for (int i = 0; i < warmUpFrames; ++i) Frame(painter);
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        Frame(painter);
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_AllocationsPerFrameAfterWarmUp(benchmark::State& state) {
    Log::SetEcho(false);
    GameTest::GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    CountAllocationsPerFrame(state, 60 * 40);  // intro and half a minute of play
}
BENCHMARK(BM_AllocationsPerFrameAfterWarmUp)->Iterations(3000);

// The menu as the app opens it, with the packaged content: floating balloons, the buttons and
// their layout, and the mouse hovering over them.
void BM_MenuAllocationsPerFrameAfterWarmUp(benchmark::State& state) {
    Log::SetEcho(false);
    Testing::Harness h;
    Resources::SetRoot(BALLOONS_RESOURCE_DIR);
    RegisterAllScenes();
    SceneManager::LoadScene("01_Menu");
    Input::FeedMouseMove({640, 360});
    CountAllocationsPerFrame(state, 60 * 10);
}
BENCHMARK(BM_MenuAllocationsPerFrameAfterWarmUp)->Iterations(3000);

// Heap allocations per frame while the scene's bot plays, with the packaged content and the
// app's managers: popping right and wrong balloons, celebrations and next rounds in the main
// game; inflating, dragging and popping in classic mode. After a warm-up of `warmUpSeconds`.
// The scene stays: only the scene's own bot plays, not the one that drives the whole app.
template <class TBot> void AllocationsWhileABotPlays(benchmark::State& state, const char* scene, float warmUpSeconds) {
    App app(scene);
    SceneManager::LoadScene(scene);
    app.h.Step();
    World::Get().CreateObject("Bot").AddComponent<TBot>();
    app.h.RunSeconds(warmUpSeconds);
    const int roundsBefore = app.h.Log().Count("START ANIMATION!");
    CountAllocationsPerFrame(state, 0);
    if (std::string(scene) == "03_Main") state.counters["rounds"] = app.h.Log().Count("START ANIMATION!") - roundsBefore;
}
void BM_AllocationsPerFrameMainGameBotPlaying(benchmark::State& state) { AllocationsWhileABotPlays<MainGame::MainGameBot>(state, "03_Main", 60); }
BENCHMARK(BM_AllocationsPerFrameMainGameBotPlaying)->Iterations(60 * 180);
void BM_AllocationsPerFrameClassicBotPlaying(benchmark::State& state) { AllocationsWhileABotPlays<ClassicBalloons::ClassicBot>(state, "02_Classic", 30); }
BENCHMARK(BM_AllocationsPerFrameClassicBotPlaying)->Iterations(60 * 120);

// The whole app driven by its bot from the splash: menu visits (popups, the language buttons,
// the exit question), the main game and classic mode. A scene's first second after it loads
// is its warm-up (building the scene, laying out and measuring its texts): those frames are
// counted apart, and the per-frame figures are of the frames after them, the menu's apart
// (with the share of its frames that allocate nothing: what does allocate there is a popup
// opening, whose texts are laid out again at each scale of the card's tween).
void BM_AllocationsPerFrameWholeAppAutoplay(benchmark::State& state) {
    App app("autoplay", true);
    SceneManager::LoadScene("00_Splash");
    app.h.RunSeconds(120);  // two menu visits and both kinds of game
    NullPainter painter;
    constexpr int WARM_UP_FRAMES = 60;
    uint64_t steady = 0, steadyFrames = 0, menu = 0, menuFrames = 0, menuClean = 0, warmUp = 0, warmUpFrames = 0, loads = 0;
    int sinceLoad = WARM_UP_FRAMES;
    SceneManager::sceneLoaded().Subscribe([&](Scene&, LoadSceneMode) {
        ++loads;
        sinceLoad = 0;
    });
    for (auto _ : state) {
        const uint64_t count = Bench::AllocationCount();
        Frame(painter);
        const uint64_t made = Bench::AllocationCount() - count;
        if (sinceLoad++ < WARM_UP_FRAMES) {
            warmUp += made;
            ++warmUpFrames;
            continue;
        }
        steady += made;
        ++steadyFrames;
        if (const Scene* scene = SceneManager::GetActiveScene(); scene && scene->name() == "01_Menu") {
            menu += made;
            ++menuFrames;
            menuClean += made == 0 ? 1 : 0;
        }
    }
    auto per = [](uint64_t n, uint64_t frames) { return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0; };
    state.counters["allocations_per_frame"] = per(steady, steadyFrames);
    state.counters["menu_allocations_per_frame"] = per(menu, menuFrames);
    state.counters["menu_frames"] = static_cast<double>(menuFrames);
    state.counters["menu_frames_without_allocation_pct"] = menuFrames ? 100.0 * static_cast<double>(menuClean) / static_cast<double>(menuFrames) : 0;
    state.counters["scene_loads"] = static_cast<double>(loads);
    state.counters["allocations_per_scene_warm_up"] = per(warmUp, loads);
}
BENCHMARK(BM_AllocationsPerFrameWholeAppAutoplay)->Iterations(60 * 600);

void BM_SimulatedSecondsOfTheMainScene(benchmark::State& state) {
    Log::SetEcho(false);
    GameTest::GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    s.h.Create("Bot").AddComponent<MainGame::MainGameBot>();
    for (auto _ : state) World::Get().Step(FRAME);
    state.counters["simulated_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAME, benchmark::Counter::kIsRate);
    state.counters["rounds"] = s.h.Log().Count("START ANIMATION!");
}
BENCHMARK(BM_SimulatedSecondsOfTheMainScene)->Iterations(60 * 600);

}  // namespace
