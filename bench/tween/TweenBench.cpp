// Our tweens beside the tweeny library under the same load: 64,000 float tweens with the
// same ease (out-quad), updated once per frame; and starting 64,000 tweens. Heap allocations
// are counted with the replaced global operator new of bench/core.
#include <benchmark/benchmark.h>

#include <vector>

#include <tweeny/tweeny.h>

#include "bench/core/AllocationCounter.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int COUNT = 64000;
constexpr float FRAME_SECONDS = 1.f / 60.f;
// Steps are given to tweeny in whole milliseconds, so its frame is 16 rather than 16.67. As no
// tween ends, the work per frame is the same.
constexpr int FRAME_MS = 16;
// At 60 frames a second this lasts 6,000,000 updates. In milliseconds it is 100,000,000, which
// still fits the int that MakeTweeny passes on.
constexpr float LONG_SECONDS = 100000.f;  // no tween ends while the benchmark runs

// Each tween is given its own element of `values`, so the vector must keep its size and storage
// while the tweens live.
void StartOurs(std::vector<float>& values) {
    for (int i = 0; i < COUNT; ++i)
        Engine::Tweens::Float(values[static_cast<size_t>(i)], 1.f, LONG_SECONDS).SetEase(Engine::Ease::OutQuad);
}

using TweenyFloat = tweeny::tween<float>;
TweenyFloat MakeTweeny() {
    return tweeny::from(0.f).to(1.f).during(static_cast<int>(LONG_SECONDS * 1000)).via(tweeny::easing::quadraticOut);
}

void BM_UpdateOurs(benchmark::State& state) {
    std::vector<float> values(COUNT, 0.f);
    Engine::Tweens::KillAll();
    StartOurs(values);
    Engine::Tweens::Update(FRAME_SECONDS, FRAME_SECONDS);  // first pass after starting
    // Taken after the first update, so allocations made once after starting are not spread over
    // the frames.
    uint64_t before = Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        Engine::Tweens::Update(FRAME_SECONDS, FRAME_SECONDS);
        benchmark::DoNotOptimize(values.data());
        ++frames;
    }
    // 120 allocations over 60 frames would show as 2.
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
    // kIsRate divides by the measured time: 100 frames are 6,400,000 tween updates, and in half a
    // second that reads as 12,800,000 per second.
    state.counters["tweens_per_s"] = benchmark::Counter(static_cast<double>(frames) * COUNT, benchmark::Counter::kIsRate);
    // Runs before `values` is destroyed, so no tween outlives the element it was given.
    Engine::Tweens::KillAll();
}

void BM_UpdateTweeny(benchmark::State& state) {
    std::vector<float> values(COUNT, 0.f);
    std::vector<TweenyFloat> tweens;
    // Room for all tweens up front, so filling the vector never moves them.
    tweens.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) tweens.push_back(MakeTweeny());
    uint64_t before = Bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        // The caller drives each tween and stores the value that step returns; that loop and store
        // are part of the measured cost.
        for (size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(FRAME_MS);
        benchmark::DoNotOptimize(values.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["tweens_per_s"] = benchmark::Counter(static_cast<double>(frames) * COUNT, benchmark::Counter::kIsRate);
}

void BM_StartOurs(benchmark::State& state) {
    std::vector<float> values(COUNT, 0.f);
    Engine::Tweens::KillAll();
    StartOurs(values);  // warms the pool
    Engine::Tweens::KillAll();
    uint64_t allocations = 0;
    int64_t started = 0;
    for (auto _ : state) {
        // The count is read on both sides of StartOurs alone, so whatever KillAll allocates is
        // left out.
        uint64_t before = Bench::AllocationCount();
        StartOurs(values);
        allocations += Bench::AllocationCount() - before;
        started += COUNT;
        // Clearing up is not timed, but it has to happen: otherwise every iteration would add
        // another 64,000 live tweens.
        state.PauseTiming();
        Engine::Tweens::KillAll();
        state.ResumeTiming();
    }
    state.counters["allocs_per_tween"] = static_cast<double>(allocations) / static_cast<double>(started);
}

void BM_StartTweeny(benchmark::State& state) {
    std::vector<TweenyFloat> tweens;
    tweens.reserve(COUNT);
    uint64_t allocations = 0;
    int64_t started = 0;
    for (auto _ : state) {
        uint64_t before = Bench::AllocationCount();
        for (int i = 0; i < COUNT; ++i) tweens.push_back(MakeTweeny());
        allocations += Bench::AllocationCount() - before;
        started += COUNT;
        state.PauseTiming();
        // clear destroys the tweens but keeps the reserved capacity, so the next round's push_back
        // calls do not grow the vector and the count shows only what the tweens themselves
        // allocate.
        tweens.clear();
        state.ResumeTiming();
    }
    state.counters["allocs_per_tween"] = static_cast<double>(allocations) / static_cast<double>(started);
}

}  // namespace

BENCHMARK(BM_UpdateOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateTweeny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartTweeny)->Unit(benchmark::kMillisecond);
