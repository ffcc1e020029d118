// The whole app, by running the program itself: start-up to the first interactive menu frame
// (headless, and in a window with the first frame on screen timed apart from the splash's
// designed wait), and a ten-minute autoplay (game seconds per wall second of the whole app:
// scene changes, loading, menu; and its peak memory). Times are taken when the app logs the
// moment (its log is a pipe read as it is written), not when the process has finished. BALLOONS_BENCH_BINARY runs another
// build of the program through the same measurements (before and after, side by side).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* Binary() {
    const char* other = std::getenv("BALLOONS_BENCH_BINARY");
    return other && *other ? other : BALLOONS_BINARY;
}

struct RunResult {
    int status = -1;
    long maxRssKb = 0;
    double exitSeconds = 0;
    std::map<std::string, double> seen;  // watched text -> seconds after the start when logged
};

// Runs the program with its log written to a pipe (a FIFO given as --log), noting when each
// watched text first appears there.
RunResult Run(std::vector<std::string> args, const std::vector<std::string>& watch = {}) {
    RunResult r;
    const std::string fifo = (std::filesystem::temp_directory_path() / ("balloons-bench-log-" + std::to_string(getpid()))).string();
    std::filesystem::remove(fifo);
    if (mkfifo(fifo.c_str(), 0600) != 0) return r;
    args.insert(args.begin(), Binary());
    args.push_back("--log");
    args.push_back(fifo);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The app's warnings would drown the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = Clock::now();
    int spawned = posix_spawn(&pid, Binary(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::filesystem::remove(fifo);
        return r;
    }
    // Opening waits for the app to open its log; reading ends when the app closes it.
    if (int in = open(fifo.c_str(), O_RDONLY); in >= 0) {
        std::string pending;
        char buffer[4096];
        for (;;) {
            ssize_t n = read(in, buffer, sizeof buffer);
            if (n <= 0) break;
            const double at = std::chrono::duration<double>(Clock::now() - start).count();
            pending.append(buffer, static_cast<size_t>(n));
            for (auto& w : watch)
                if (!r.seen.count(w) && pending.find(w) != std::string::npos) r.seen[w] = at;
            if (size_t cut = pending.rfind('\n'); cut != std::string::npos && pending.size() > 8192) pending.erase(0, cut);
        }
        close(in);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.maxRssKb = usage.ru_maxrss;
    }
    r.exitSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::filesystem::remove(fifo);
    return r;
}

std::string FreshDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("balloons-bench-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

constexpr const char* MENU_READY = "[MenuReadyProbe] menu interactive";
constexpr const char* FIRST_FRAME = "[Render] first frame on screen";

// Iteration time: process start to the first frame in which the menu takes touches.
void ColdStartToMenu(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display for a window");
        return;
    }
    double exit = 0, firstFrame = 0;
    for (auto _ : state) {
        std::string data = FreshDataDir("start");
        std::vector<std::string> args{"--data-dir", data, "--seconds", "60", "--quit-when-menu-ready=1"};
        if (headless) args.insert(args.begin(), "--headless");
        RunResult r = Run(args, {MENU_READY, FIRST_FRAME});
        if (r.status != 0 || !r.seen.count(MENU_READY)) {
            state.SkipWithError("the app did not reach the menu");
            break;
        }
        state.SetIterationTime(r.seen[MENU_READY]);
        exit += r.exitSeconds;
        if (r.seen.count(FIRST_FRAME)) firstFrame += r.seen[FIRST_FRAME];
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["to_exit_ms"] = exit / n * 1000.0;
    if (!headless) state.counters["first_frame_on_screen_ms"] = firstFrame / n * 1000.0;
}

void BM_ColdStartToMenuHeadless(benchmark::State& state) { ColdStartToMenu(state, true); }
void BM_ColdStartToMenuWindowed(benchmark::State& state) { ColdStartToMenu(state, false); }

// Ten minutes of the whole app played by its bot, headless: splash, menu visits, main-game
// rounds, classic mode, with their scene loads. Iteration time is the wall time of the run.
void BM_TenMinuteAutoplay(benchmark::State& state) {
    constexpr double SECONDS = 600;
    long peak = 0;
    double wall = 0;
    for (auto _ : state) {
        RunResult r = Run({"--headless", "--autoplay", "--seed", "5", "--seconds", "600", "--data-dir", FreshDataDir("autoplay")});
        if (r.status != 0) {
            state.SkipWithError("the autoplay run failed");
            break;
        }
        state.SetIterationTime(r.exitSeconds);
        wall += r.exitSeconds;
        peak = std::max(peak, r.maxRssKb);
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["game_seconds_per_wall_second"] = SECONDS / (wall / n);
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_ColdStartToMenuHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(3);
BENCHMARK(BM_ColdStartToMenuWindowed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2)->Repetitions(3);
BENCHMARK(BM_TenMinuteAutoplay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
