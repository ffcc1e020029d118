#pragma once
// The ad enumerations shared by the ads manager, its adapters and game code. Their numbers are
// array indices of the per-format tables and are written in log lines.
#include <string>

namespace Quillfen {

enum class AdFormat : int {
    NONE = -1,
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    REWARDED_INTERSTITIAL = 3,
    APP_OPEN_AD = 4,
    NATIVE_AD = 5,
    Count = 6,
};
constexpr int AD_FORMAT_COUNT = static_cast<int>(AdFormat::Count);

enum class BannerType : int { NONE = 0, NORMAL = 1, COLLAPSIBLE = 2 };

enum class AdPhase : int { NO_ADS = -1, HIGH_CPM = 0, MEDIUM_CPM = 1, NORMAL_CPM = 2 };

enum class AdsNetworkType : int { NONE = -1, ADMOB = 0, LEVELPLAY = 1, X3M = 2, PLAYGAP = 3 };

std::string ToString(AdFormat format);
std::string ToString(BannerType type);
std::string ToString(AdPhase phase);
std::string ToString(AdsNetworkType type);

// Index of a real format in the per-format tables; -1 for NONE and Count.
inline int FormatIndex(AdFormat format) {
    int i = static_cast<int>(format);
    return (i >= 0 && i < AD_FORMAT_COUNT) ? i : -1;
}

}  // namespace Quillfen
