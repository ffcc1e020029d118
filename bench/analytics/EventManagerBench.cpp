// Events per second through EventManager.Send to both services, with the JSON-lines log behind
// them. What is timed is the main thread's share (checks, conversion, queueing); the log's worker
// writes meanwhile and is drained after each run, outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/sdk/common/SdkConfig.h"

namespace {

using Quillfen::EventManager;

struct Setup {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "bench-analytics.jsonl";
    EventManager* events = nullptr;
    Setup() {
        Engine::World::Reset();
        Engine::Sdk::ResetAll();
        Engine::Sdk::SetBehaviourJson(R"({"firebase": {"dependencySeconds": 0}})");
        std::filesystem::remove(file);
        Engine::Sdk::AnalyticsLog::Get().SetPath(file.string());
        auto& go = Engine::World::Get().CreateObject("Managers");
        go.AddComponent<Quillfen::FirebaseManager>();
        events = &go.AddComponent<EventManager>();
        for (int i = 0; i < 3; ++i) Engine::World::Get().Step(1.f / 60.f);  // past the dependency check
    }
    ~Setup() {
        Engine::Sdk::AnalyticsLog::Get().Close();
        std::filesystem::remove(file);
        Engine::World::Reset();
        Engine::Sdk::ResetAll();
    }
};

void BM_SendToBothServices(benchmark::State& state) {
    Setup s;
    const std::vector<EventManager::Parameter> params{
        EventManager::Parameter("button_name", "btn_play"),
        EventManager::Parameter("button_screen_name", "menu_screen"),
        EventManager::Parameter("count", int64_t{3}),
    };
    for (auto _ : state) s.events->Send("button_tap", params);
    Engine::Sdk::AnalyticsLog::Get().Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendToBothServices);

void BM_SendWithoutParameters(benchmark::State& state) {
    Setup s;
    for (auto _ : state) s.events->Send("popup_rate_shown");
    Engine::Sdk::AnalyticsLog::Get().Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendWithoutParameters);

}  // namespace
