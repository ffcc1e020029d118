// Cost of engine frames: many components, many waiting sequences, and heap allocations in a
// steady scene (the goal is none after warm-up).
#include <benchmark/benchmark.h>

#include "bench/core/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

// Steps the one global world by hand at 60 frames per game second and measures what a step costs.
// Each benchmark clears the world, fills it with the small components below, runs at least one
// frame before timing starts, then times Step alone and clears the world again. Spinner and Waiter
// each load a single mechanism, while Busy mixes several for the benchmark that compares
// allocation counts around its loop.
constexpr float FRAME = 1.f / 60.f;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

// The sequence never finishes: each resume counts itself and waits again, so every Waiter costs
// one resume per frame.
struct Waiter : Component {
    int resumes = 0;
    Sequence EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    }
};

// A scene that keeps busy the way a game scene does: updates, moving transforms, timed and
// per-frame sequences, a repeating delayed call and an event raised every frame.
struct Busy : Component {
    Event<int> changed;
    int total = 0;
    void Start() override {
        changed.Subscribe(*this, [this](int v) { total += v; });
        StartSequence(Blink());
        StartSequence(Pulse());
        Repeat();
    }
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() + Vector3{0.01f, 0, 0});
        changed.Invoke(1);
    }
    // Each call schedules the next, so one delayed call is always pending once Start has run.
    void Repeat() {
        Invoke("Repeat", 0.25f, [this] { Repeat(); });
    }
    Sequence Blink() {
        for (;;) co_await WaitForSeconds(0.5f);
    }
    // Takes four kinds of wait in turn. The last depends on total, which Update (through the
    // event) and FixedUpdate each raise by one.
    Sequence Pulse() {
        for (;;) {
            co_await NextFrame{};
            co_await WaitForEndOfFrame{};
            co_await WaitForSecondsRealtime(0.1f);
            co_await WaitUntil([this] { return total % 2 == 0; });
        }
    }
    void FixedUpdate() override { ++total; }
};

// The library may call a benchmark function several times to settle its iteration count; without
// the reset, objects from one call would add to the next.
void Fresh() {
    Log::SetEcho(false);
    World::Reset();
}

}  // namespace

static void BM_FrameWithComponents(benchmark::State& state) {
    Fresh();
    const int count = static_cast<int>(state.range(0));
    // Arg 10000 gives 1000 objects of ten Spinners. Keep the count a multiple of ten, since the
    // item total uses it undivided.
    for (int i = 0; i < count / 10; ++i) {
        GameObject& go = World::Get().CreateObject("Object");
        for (int k = 0; k < 10; ++k) go.AddComponent<Spinner>();
    }
    // One frame outside the timing, so first-frame work on the new components isn't measured.
    World::Get().Step(FRAME);
    for (auto _ : state) World::Get().Step(FRAME);
    state.SetItemsProcessed(state.iterations() * count);
    Fresh();
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_ResumeWaitingSequences(benchmark::State& state) {
    Fresh();
    const int count = static_cast<int>(state.range(0));
    // Here 10000 becomes 100 objects with 100 sequences each, so the count must be a multiple of
    // 100.
    for (int i = 0; i < count / 100; ++i) {
        GameObject& go = World::Get().CreateObject("Waiters");
        for (int k = 0; k < 100; ++k) {
            Waiter& w = go.AddComponent<Waiter>();
            w.StartSequence(w.EveryFrame());
        }
    }
    World::Get().Step(FRAME);
    for (auto _ : state) World::Get().Step(FRAME);
    state.SetItemsProcessed(state.iterations() * count);
    Fresh();
}
BENCHMARK(BM_ResumeWaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_HeapAllocationsPerSteadyFrame(benchmark::State& state) {
    Fresh();
    // Together these run 400 sequences, 200 repeating calls and 200 events a frame.
    for (int i = 0; i < 200; ++i) {
        GameObject& go = World::Get().CreateObject("Busy");
        go.AddComponent<Busy>();
        go.AddComponent<Spinner>();
    }
    // Hidden panels: components that wait, unstarted, for their object to be shown.
    for (int i = 0; i < 20; ++i) {
        GameObject& hidden = World::Get().CreateObject("Hidden");
        // Deactivated before the component is added, so the Spinner never sees an active object.
        hidden.SetActive(false);
        hidden.AddComponent<Spinner>();
    }
    const uint64_t start = Bench::AllocationCount();
    // 120 frames are two game seconds: about four 0.5 s waits and eight 0.25 s calls.
    for (int i = 0; i < 120; ++i) World::Get().Step(FRAME);  // warm-up: every list at its size
    state.counters["warmup_allocs"] = static_cast<double>(Bench::AllocationCount() - start);
    uint64_t frames = 0;
    // Read after the warm-up counter is stored, so storing it isn't charged to the frames.
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        World::Get().Step(FRAME);
        ++frames;
    }
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    Fresh();
}
BENCHMARK(BM_HeapAllocationsPerSteadyFrame)->Unit(benchmark::kMicrosecond);
