// A child mashing the age gate: random digits at three taps a second through the pointer path a
// person uses, on the fixed step, with the packaged texts, until the gate lets it through.
// Each iteration is one child (its own seed); the counters give the game seconds it took, as
// the median over the children (and the quartiles), with the keypad's rest on and off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "localization/Localization.h"
#include "parental/AgeGateView.h"
#include "parental/AgeVerification.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

constexpr int FRAMES_PER_TAP = 20;  // three taps a second at 60 frames a second
constexpr int FRAMES_HELD = 6;      // a tap lasts 0.1 s
constexpr double GIVE_UP_SECONDS = 24 * 3600;

// Game seconds from the gate's opening until a random masher gets through.
double SecondsToGetThrough(uint32_t seed, bool rest) {
    Testing::Harness h(seed);
    Screen::SetSize(1280, 720);
    Resources::SetRoot(BALLOONS_RESOURCE_DIR);
    h.Create("Localization").AddComponent<Quillfen::Localization>();
    auto& managers = h.Create("PopupManager");
    auto& popups = managers.AddComponent<Quillfen::PopupManager>();
    auto& background = h.Create("PopupBackground", &managers.transform());
    popups.SetBackground(&background.AddComponent<Canvas>(), &background.AddComponent<Button>());
    EventSystem::EnsureExists();
    Quillfen::AgeGate gate = Quillfen::BuildAgeGate({.scaler = {.referenceResolution = {1280, 720}, .match = 0.5f},
                                                     .rest = {.restAfterWrongAnswers = rest}});
    gate.gate->currentYear = [] { return 2025; };
    h.Step();
    bool through = false;
    gate.gate->OnOverAge.Subscribe([&through] { through = true; });
    gate.popup->Open();
    h.RunSeconds(0.5f);

    std::mt19937 child(seed);
    const double start = Time::unscaledTimeAsDouble();
    while (!through && Time::unscaledTimeAsDouble() - start < GIVE_UP_SECONDS) {
        const Button& key = *gate.keys[child() % 10];
        const Vector2 at = UI::PointerDriver::CenterOf(dynamic_cast<const RectTransform&>(key.transform()));
        UI::PointerDriver::Press(at);
        h.Step(FRAMES_HELD);
        UI::PointerDriver::Release(at);
        h.Step(FRAMES_PER_TAP - FRAMES_HELD);
    }
    return Time::unscaledTimeAsDouble() - start;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_MasherSecondsToGetThrough(benchmark::State& state) {
    Log::SetEcho(false);
    const bool rest = state.range(0) != 0;
    std::vector<double> seconds;
    uint32_t seed = 1;
    for (auto _ : state) seconds.push_back(SecondsToGetThrough(seed++, rest));
    state.counters["median_s"] = Quantile(seconds, 0.5);
    state.counters["p25_s"] = Quantile(seconds, 0.25);
    state.counters["p75_s"] = Quantile(seconds, 0.75);
    state.counters["children"] = static_cast<double>(seconds.size());
}
BENCHMARK(BM_MasherSecondsToGetThrough)->ArgName("rest")->Arg(0)->Iterations(201)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasherSecondsToGetThrough)->ArgName("rest")->Arg(1)->Iterations(51)->Unit(benchmark::kMillisecond);

}  // namespace
