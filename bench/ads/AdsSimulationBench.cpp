// 30 simulated days of the ads manager with a random network (latency, fill and failed shows
// from a seed), on 0.1 s frames. Each iteration is one player (its own seed); the counters give
// the impressions per format and the requests per impression, as medians over the players, and
// the first player's table is printed whole. Any broken rule fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ads/AdTypes.h"
#include "tests/ads/AdsSimulation.h"

using namespace Quillfen;

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_ThirtyDays(benchmark::State& state) {
    uint64_t seed = 1;
    std::vector<std::vector<double>> impressions(AD_FORMAT_COUNT), perImpression(AD_FORMAT_COUNT);
    std::vector<double> foregroundHours;
    int64_t violations = 0;
    for (auto _ : state) {
        AdsSim::Options o;
        o.seed = seed;
        const AdsSim::Report r = AdsSim::Run(o);
        if (seed == 1) std::printf("%s", r.Summary().c_str());
        ++seed;
        violations += r.violationCount;
        foregroundHours.push_back(r.foregroundSeconds / 3600);
        for (AdFormat f : AD_FORMATS) {
            impressions[Slot(f)].push_back(static_cast<double>(r.Impressions(f)));
            perImpression[Slot(f)].push_back(r.RequestsPerImpression(f));
        }
    }
    if (violations) state.SkipWithError("a rule was broken");
    state.counters["violations"] = static_cast<double>(violations);
    state.counters["foreground_h"] = Median(foregroundHours);
    static const char* SHORT[] = {"banner", "inter", "rewarded", "rew_inter", "app_open", "native"};
    for (AdFormat f : AD_FORMATS) {
        state.counters[std::string(SHORT[Slot(f)]) + "_impr"] = Median(impressions[Slot(f)]);
        state.counters[std::string(SHORT[Slot(f)]) + "_req/impr"] = Median(perImpression[Slot(f)]);
    }
}
BENCHMARK(BM_ThirtyDays)->Unit(benchmark::kSecond)->Iterations(5);

}  // namespace
