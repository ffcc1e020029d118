/*
 * Holds the arithmetic of the advertising configuration: the low-memory test, the clean-up of
 * phase lengths, the cumulative phase ends and the loading from JSON. The low-memory result is
 * passed by the caller into GetPhaseTime, which then reads one of the two sets of lengths.
 */
#include "ads/AdsConfiguration.h"

#include <algorithm>

#include "platform/device/Application.h"
#include "platform/json/JsonReader.h"

namespace Quillfen {

bool AdsConfiguration::IsLowMemoryDevice() const {
    // The factor is exactly 1/1024. With the default limit of 2, 1900 MB gives about 1.86 and
    // counts as low, while 2048 MB gives 2.0 and does not, as the comparison is strict.
    return static_cast<float>(Engine::Application::systemMemorySize()) * 0.0009765625f < static_cast<float>(RAM_Limit_GB);
}

void AdsConfiguration::SetAvoidNoAdsPhase() {
    // With all lengths zero, GetPhaseTime returns 0 for every phase on both kinds of device.
    TimeNoAds = TimeHighCPM = TimeMediumCPM = 0;
    LowEndTimeNoAds = LowEndTimeHighCPM = LowEndTimeMediumCPM = 0;
    TimeBetweenFullScreenAds = 1;
}

void AdsConfiguration::RemoveNegatives() {
    // NativeAdOrder is not in the list, as its default is -1 and clamping would change it to 0.
    for (int* v : {&TimeNoAds, &TimeHighCPM, &TimeMediumCPM, &RAM_Limit_GB, &LowEndTimeNoAds, &LowEndTimeHighCPM, &LowEndTimeMediumCPM})
        *v = std::max(0, *v);
}

int64_t AdsConfiguration::GetPhaseTime(AdPhase phase, bool low) const {
    // Lengths of 60, 120 and 300 give phase ends of 60, 180 and 480. The locals are 64-bit so that
    // the additions below are too.
    const int64_t noAds = GetTimeNoAds(low), high = GetTimeHighCPM(low), medium = GetTimeMediumCPM(low);
    switch (phase) {
        case AdPhase::NO_ADS: return noAds;
        case AdPhase::HIGH_CPM: return noAds + high;
        case AdPhase::MEDIUM_CPM: return noAds + high + medium;
        default: return 0;
    }
}

void ReadJson(Engine::Json::ObjectReader& r, AdsConfiguration& c) {
    r.Field("TimeNoAds", c.TimeNoAds);
    r.Field("TimeHighCPM", c.TimeHighCPM);
    r.Field("TimeMediumCPM", c.TimeMediumCPM);
    r.Field("RAM_Limit_GB", c.RAM_Limit_GB);
    r.Field("LowEndTimeNoAds", c.LowEndTimeNoAds);
    r.Field("LowEndTimeHighCPM", c.LowEndTimeHighCPM);
    r.Field("LowEndTimeMediumCPM", c.LowEndTimeMediumCPM);
    r.Field("TimeBetweenFullScreenAds", c.TimeBetweenFullScreenAds);
    r.Enum("ActionWithANR", c.ActionWithANR,
           {{"NONE", ActionsWithANR::NONE}, {"CHANGE_TO_LEVELPLAY", ActionsWithANR::CHANGE_TO_LEVELPLAY}, {"NOADS", ActionsWithANR::NOADS}});
    r.Field("NativeAdOrder", c.NativeAdOrder);
}

}  // namespace Quillfen
