// The key-value store: held writes, and flushes (each a committed transaction on disk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Times PlayerPrefs writes against a real directory, named by process id and emptied before use.
// One benchmark saves once after its loop, the other on every pass. Both close the store before
// deleting its directory.
fs::path StoreDir() {
    fs::path dir = fs::temp_directory_path() / ("balloons-bench-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

static void BM_StoreWrites(benchmark::State& state) {
    Log::SetEcho(false);
    fs::path dir = StoreDir();
    PlayerPrefs::Open(dir.string());
    int i = 0;
    for (auto _ : state) {
        // Pass 64 writes key0 again, so the store holds at most 64 of these keys however long the
        // loop runs.
        PlayerPrefs::SetInt("key" + std::to_string(i % 64), i);
        ++i;
    }
    // Outside the loop, so the flush isn't in the timing.
    PlayerPrefs::Save();
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWrites);

static void BM_StoreWriteAndFlush(benchmark::State& state) {
    Log::SetEcho(false);
    fs::path dir = StoreDir();
    PlayerPrefs::Open(dir.string());
    int i = 0;
    for (auto _ : state) {
        // The value changes on each pass, so every Save has something new to write.
        PlayerPrefs::SetInt("tSy6F9)@LCBjldNik1+d86%", i++);
        PlayerPrefs::Save();
    }
    state.SetItemsProcessed(state.iterations());
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWriteAndFlush)->Unit(benchmark::kMicrosecond);
