// Events per second through EventManager.Send to both services, with the JSON-lines log behind
// them. The first two time the main thread's share (checks, conversion, queueing); the log's
// worker writes meanwhile and is drained after each run, outside the timing. The last times a
// burst until every record has reached the file, with the slowest single send of the burst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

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

const std::vector<EventManager::Parameter>& ThreeParameters() {
    static const std::vector<EventManager::Parameter> params{
        EventManager::Parameter("button_name", "btn_play"),
        EventManager::Parameter("button_screen_name", "menu_screen"),
        EventManager::Parameter("count", int64_t{3}),
    };
    return params;
}

// Records that reached the file, from the log's own counts: written and dropped.
struct Tally {
    uint64_t written = Engine::Sdk::AnalyticsLog::Get().WrittenCount();
    uint64_t dropped = Engine::Sdk::AnalyticsLog::Get().DroppedCount();
};

// Half a million sends as fast as the frame can make them (both services, three parameters:
// a million records), timed until the last record is on disk. Counters: records that reached
// the file per second, the main thread's own rate of records, the slowest single send, and
// the records the bounded queue had to drop.
void BM_BurstReachingTheFile(benchmark::State& state) {
    constexpr int SENDS = 500'000;
    Setup s;
    using Clock = std::chrono::steady_clock;
    double sendSeconds = 0, totalSeconds = 0, slowest = 0;
    uint64_t written = 0, dropped = 0;
    for (auto _ : state) {
        const Tally before;
        const auto start = Clock::now();
        for (int i = 0; i < SENDS; ++i) {
            const auto t0 = Clock::now();
            s.events->Send("button_tap", ThreeParameters());
            slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        const auto sent = Clock::now();
        Engine::Sdk::AnalyticsLog::Get().Flush();
        const auto end = Clock::now();
        const Tally after;
        sendSeconds += std::chrono::duration<double>(sent - start).count();
        totalSeconds += std::chrono::duration<double>(end - start).count();
        written += after.written - before.written;
        dropped += after.dropped - before.dropped;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["records_on_disk_per_s"] = static_cast<double>(written) / totalSeconds;
    state.counters["records_queued_per_s"] = 2.0 * SENDS * runs / sendSeconds;
    state.counters["slowest_send_ms"] = slowest * 1000.0;
    state.counters["records_dropped"] = static_cast<double>(dropped) / runs;
}
BENCHMARK(BM_BurstReachingTheFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// A million records a second, sent frame by frame for two seconds of wall time (60 frames a
// second, each sending its share and then waiting for the next frame): does the writer keep
// up? Counters: records per second that reached the file, records dropped, slowest send.
void BM_MillionRecordsPerSecondFrameByFrame(benchmark::State& state) {
    constexpr int FRAMES = 120, SENDS_PER_FRAME = 1'000'000 / 2 / 60;
    Setup s;
    using Clock = std::chrono::steady_clock;
    double seconds = 0, slowest = 0;
    uint64_t written = 0, dropped = 0;
    for (auto _ : state) {
        const Tally before;
        const auto start = Clock::now();
        for (int f = 0; f < FRAMES; ++f) {
            for (int i = 0; i < SENDS_PER_FRAME; ++i) {
                const auto t0 = Clock::now();
                s.events->Send("button_tap", ThreeParameters());
                slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t0).count());
            }
            std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 * (f + 1) / 60));
        }
        Engine::Sdk::AnalyticsLog::Get().Flush();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        const Tally after;
        written += after.written - before.written;
        dropped += after.dropped - before.dropped;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["records_on_disk_per_s"] = static_cast<double>(written) / seconds;
    state.counters["records_dropped"] = static_cast<double>(dropped) / runs;
    state.counters["slowest_send_ms"] = slowest * 1000.0;
}
BENCHMARK(BM_MillionRecordsPerSecondFrameByFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
