/*
 * Turns the ad enumerations and floating-point values into text for log lines and event names,
 * keeping no state. The ToString overloads spell a listed enumerator by name and fall back to its
 * decimal number, so an integer cast to an unlisted value still leaves a trace in the log.
 */
#include "ads/AdTypes.h"

#include <charconv>

namespace Quillfen {

namespace {
// Works on the caller's own type: 0.1f gives "0.1", whereas the same float widened to double would
// give "0.10000000149011612". The text ends at the returned pointer, as to_chars writes no
// terminator.
template <class T> std::string Shortest(T value) {
    char buffer[48];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
}  // namespace

std::string NumberText(float value) { return Shortest(value); }
std::string NumberText(double value) { return Shortest(value); }

std::string ToString(AdFormat format) {
    switch (format) {
        case AdFormat::NONE: return "NONE";
        case AdFormat::BANNER: return "BANNER";
        case AdFormat::INTERSTITIAL: return "INTERSTITIAL";
        case AdFormat::REWARDED: return "REWARDED";
        case AdFormat::REWARDED_INTERSTITIAL: return "REWARDED_INTERSTITIAL";
        case AdFormat::APP_OPEN_AD: return "APP_OPEN_AD";
        case AdFormat::NATIVE_AD: return "NATIVE_AD";
        case AdFormat::Count: return "Count";
    }
    // Reached only by a value outside the enumeration, for example 9, which gives "9". With no
    // default case above, compilers can warn when a new enumerator is left out.
    return std::to_string(static_cast<int>(format));
}

const char* FormatOperationName(AdFormat format) {
    switch (format) {
        case AdFormat::BANNER: return "Banner";
        case AdFormat::INTERSTITIAL: return "Interstitial";
        case AdFormat::REWARDED: return "Rewarded";
        case AdFormat::REWARDED_INTERSTITIAL: return "RewardedInterstitial";
        case AdFormat::APP_OPEN_AD: return "AppOpenAd";
        case AdFormat::NATIVE_AD: return "NativeAd";
        // NONE, Count and unlisted values end here, so callers get an empty string and not a null
        // pointer.
        default: return "";
    }
}

std::string ToString(BannerType type) {
    switch (type) {
        case BannerType::NONE: return "NONE";
        case BannerType::NORMAL: return "NORMAL";
        case BannerType::COLLAPSIBLE: return "COLLAPSIBLE";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToString(AdPhase phase) {
    switch (phase) {
        case AdPhase::NO_ADS: return "NO_ADS";
        case AdPhase::HIGH_CPM: return "HIGH_CPM";
        case AdPhase::MEDIUM_CPM: return "MEDIUM_CPM";
        case AdPhase::NORMAL_CPM: return "NORMAL_CPM";
    }
    return std::to_string(static_cast<int>(phase));
}

std::string ToString(AdsNetworkType type) {
    switch (type) {
        case AdsNetworkType::NONE: return "NONE";
        case AdsNetworkType::ADMOB: return "ADMOB";
        case AdsNetworkType::LEVELPLAY: return "LEVELPLAY";
        case AdsNetworkType::X3M: return "X3M";
        case AdsNetworkType::PLAYGAP: return "PLAYGAP";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Quillfen
