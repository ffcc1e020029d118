/*
 * Fetches the ad settings text, turns it into a record, logs the resulting times and passes the
 * record to AdsManager. The base class decides when Apply runs; Apply then hands the fetched text
 * to FromRemoteText, which needs no component and falls back to the default record on unreadable
 * input.
 */
#include "analytics/RemoteAdsConfigurationSetter.h"

#include <sstream>

#include "ads/AdsManager.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace Quillfen {

namespace {
// A plain char pointer: it needs wrapping in std::string before a literal can be appended, but
// joins directly with the std::string that Pair returns.
constexpr const char* PREFIX = "[RemoteAdsConfigurationSetter] ";

// Stream formatting drops trailing zeros: 30 gives "30" and 2.5 gives "2.5", where std::to_string
// would give "30.000000".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Pair(const char* what, int high, int low) {
    return std::string(what) + " time. high-end: " + std::to_string(high) + ". low-end: " + std::to_string(low);
}
}  // namespace

AdsConfiguration RemoteAdsConfigurationSetter::FromRemoteText(const std::string& text) {
    const std::string key = REMOTE_CONFIG_JSON_NAME;
    AdsConfiguration config;
    std::string why;
    if (!ReadRemoteObject(text, std::string(PREFIX) + "remote value '" + key + "'", config, why)) {
        Log::Error(std::string(PREFIX) + "ERROR retrieving json from RemoteConfig with key '" + key + "': " + why);
        config = AdsConfiguration{};
    }
    // Kept from before the cleaning, because the warnings are found by comparing the two records
    // field by field.
    const AdsConfiguration read = config;
    config.RemoveNegatives();
    // The table accepts int members only, and a field missing from it is cleaned without a
    // warning, so a new int setting needs a row here.
    WarnCleaned(std::string(PREFIX) + "remote value '" + key + "'", read, config,
                {{"TimeNoAds", &AdsConfiguration::TimeNoAds},
                 {"TimeHighCPM", &AdsConfiguration::TimeHighCPM},
                 {"TimeMediumCPM", &AdsConfiguration::TimeMediumCPM},
                 {"RAM_Limit_GB", &AdsConfiguration::RAM_Limit_GB},
                 {"LowEndTimeNoAds", &AdsConfiguration::LowEndTimeNoAds},
                 {"LowEndTimeHighCPM", &AdsConfiguration::LowEndTimeHighCPM},
                 {"LowEndTimeMediumCPM", &AdsConfiguration::LowEndTimeMediumCPM}});
    return config;
}

void RemoteAdsConfigurationSetter::Apply() {
    Log::Info(std::string(PREFIX) + "Retrieving AdsInfo");
    AdsConfiguration config = FromRemoteText(RemoteValue(REMOTE_CONFIG_JSON_NAME));
    Log::Info(std::string(PREFIX) + "Time between fullscreen ads: " + Number(config.TimeBetweenFullScreenAds));
    Log::Info(std::string(PREFIX) + (config.IsLowMemoryDevice() ? "Low" : "High") + "-end device (Limit: " + std::to_string(config.RAM_Limit_GB) + "GB)");
    // Both variants are logged whatever the device is; the argument false selects the high-end
    // time and true the low-end one.
    Log::Info(PREFIX + Pair("NoAds", config.GetTimeNoAds(false), config.GetTimeNoAds(true)));
    Log::Info(PREFIX + Pair("HighCPM", config.GetTimeHighCPM(false), config.GetTimeHighCPM(true)));
    Log::Info(PREFIX + Pair("MediumCPM", config.GetTimeMediumCPM(false), config.GetTimeMediumCPM(true)));
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->SetAdsConfiguration(config);
    else Log::Warning(std::string(PREFIX) + "no AdsManager: the ad settings are not used");
}

}  // namespace Quillfen
