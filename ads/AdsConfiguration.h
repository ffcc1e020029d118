#pragma once
// The advertising configuration record: revenue phase lengths (normal and low-end devices),
// the pause between full-screen ads, the reaction to past freezes and the native ad position.
// Field names are the keys of its remote JSON form.
#include <cstdint>

#include "ads/AdTypes.h"

namespace Engine::Json {
class ObjectReader;
}

namespace Quillfen {

enum class ActionsWithANR : int { NONE = 0, CHANGE_TO_LEVELPLAY = 1, NOADS = 2 };

struct AdsConfiguration {
    int TimeNoAds = 0;
    int TimeHighCPM = 0;
    int TimeMediumCPM = 0;
    int RAM_Limit_GB = 2;
    int LowEndTimeNoAds = 0;
    int LowEndTimeHighCPM = 0;
    int LowEndTimeMediumCPM = 0;
    float TimeBetweenFullScreenAds = 30;
    ActionsWithANR ActionWithANR = ActionsWithANR::NONE;
    int NativeAdOrder = -1;

    // Less memory than RAM_Limit_GB (megabytes / 1024, as a float).
    bool IsLowMemoryDevice() const;
    void SetAvoidNoAdsPhase();
    void RemoveNegatives();
    // Play time at which `phase` ends: cumulative lengths of the chosen set; 0 for NORMAL_CPM.
    // Summed in 64 bits: remote lengths near the int limit must not wrap round to a negative end.
    int64_t GetPhaseTime(AdPhase phase, bool isLowMemoryDevice) const;
    int GetTimeNoAds(bool isLowMemoryDevice) const { return isLowMemoryDevice ? LowEndTimeNoAds : TimeNoAds; }
    int GetTimeHighCPM(bool isLowMemoryDevice) const { return isLowMemoryDevice ? LowEndTimeHighCPM : TimeHighCPM; }
    int GetTimeMediumCPM(bool isLowMemoryDevice) const { return isLowMemoryDevice ? LowEndTimeMediumCPM : TimeMediumCPM; }
};

// The record from JSON by field name (ActionWithANR by name or number); a missing or unreadable
// member keeps its value.
void ReadJson(Engine::Json::ObjectReader& r, AdsConfiguration& c);

}  // namespace Quillfen
