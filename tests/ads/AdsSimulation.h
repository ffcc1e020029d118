#pragma once
// The ads manager alone over simulated days: no scenes, one fake network whose answers come
// after random latencies with random fill (all from a seed), a player who plays rounds, watches
// ads, leaves the app and comes back hours later. Every frame the run checks what must always
// hold and counts what happened.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdTypes.h"

namespace AdsSim {

struct Options {
    uint64_t seed = 1;
    double days = 30;
    double frameSeconds = 0.1;
    double fill = 0.8;             // share of requests that load
    double maxLatency = 8;         // seconds until a network answers
    double failToShow = 0.02;      // share of shows that fail
    // Revenue phases (play seconds): a new player goes through all of them in the first days.
    int timeNoAds = 600, timeHighCPM = 1800, timeMediumCPM = 3600;
};

struct Report {
    // Impressions by format and by phase (index: phase value + 1, so NO_ADS first).
    std::array<std::array<int64_t, 4>, Quillfen::AD_FORMAT_COUNT> impressions{};
    std::array<int64_t, Quillfen::AD_FORMAT_COUNT> requests{};
    std::array<int64_t, Quillfen::AD_FORMAT_COUNT> loads{};
    int64_t frames = 0, sessions = 0, rounds = 0;
    double foregroundSeconds = 0, simulatedSeconds = 0;
    int64_t violationCount = 0;
    std::vector<std::string> violations;  // the first few, with their times
    bool initialized = false;

    int64_t Impressions(Quillfen::AdFormat f) const;
    // Requests per impression of a format (0 without impressions).
    double RequestsPerImpression(Quillfen::AdFormat f) const;
    std::string Summary() const;
};

Report Run(const Options& options);

}  // namespace AdsSim
