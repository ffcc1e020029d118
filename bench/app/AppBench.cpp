// Start-up time to the first interactive menu frame (process start to the menu, headless and
// in a window), and the peak memory of a long autoplay run, by running the program itself.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
    int status = -1;
    long maxRssKb = 0;
};

RunResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), BALLOONS_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    // The app's warnings would drown the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid, BALLOONS_BINARY, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.maxRssKb = usage.ru_maxrss;
    }
    return r;
}

std::string FreshDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("balloons-bench-") + name);
    std::filesystem::remove_all(dir);
    return dir.string();
}

void ColdStartToMenu(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display for a window");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string data = FreshDataDir("start");
        state.ResumeTiming();
        std::vector<std::string> args{"--data-dir", data, "--seconds", "60", "--quit-when-menu-ready=1"};
        if (headless) args.insert(args.begin(), "--headless");
        RunResult r = Run(args);
        if (r.status != 0) state.SkipWithError("the app did not reach the menu");
    }
}

void BM_ColdStartToMenuHeadless(benchmark::State& state) { ColdStartToMenu(state, true); }
void BM_ColdStartToMenuWindowed(benchmark::State& state) { ColdStartToMenu(state, false); }

void BM_PeakMemoryTenMinuteAutoplay(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        RunResult r = Run({"--headless", "--autoplay", "--seconds", "600", "--data-dir", FreshDataDir("autoplay")});
        if (r.status != 0) state.SkipWithError("the autoplay run failed");
        peak = std::max(peak, r.maxRssKb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_ColdStartToMenuHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ColdStartToMenuWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PeakMemoryTenMinuteAutoplay)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
