#pragma once
// The ad enumerations shared by the ads manager, its adapters and game code. Their numbers are
// array indices of the per-format tables and are written in log lines.
#include <array>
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
// The real formats in table order, for loops over the per-format tables.
constexpr std::array<AdFormat, AD_FORMAT_COUNT> AD_FORMATS = {AdFormat::BANNER,       AdFormat::INTERSTITIAL,
                                                              AdFormat::REWARDED,     AdFormat::REWARDED_INTERSTITIAL,
                                                              AdFormat::APP_OPEN_AD,  AdFormat::NATIVE_AD};

enum class BannerType : int { NONE = 0, NORMAL = 1, COLLAPSIBLE = 2 };

enum class AdPhase : int { NO_ADS = -1, HIGH_CPM = 0, MEDIUM_CPM = 1, NORMAL_CPM = 2 };

enum class AdsNetworkType : int { NONE = -1, ADMOB = 0, LEVELPLAY = 1, X3M = 2, PLAYGAP = 3 };

std::string ToString(AdFormat format);
std::string ToString(BannerType type);
std::string ToString(AdPhase phase);
std::string ToString(AdsNetworkType type);
// The format as adapters' operations and the manager's event lines spell it: "Banner",
// "Interstitial", "Rewarded", "RewardedInterstitial", "AppOpenAd", "NativeAd" ("" otherwise).
const char* FormatOperationName(AdFormat format);

// A number in the shortest text that reads back as the same value ("4", "1.5", "2.9296875"),
// the default number format of the advertising log lines.
std::string NumberText(float value);
std::string NumberText(double value);

// Index of a real format in the per-format tables; -1 for NONE and Count.
inline int FormatIndex(AdFormat format) {
    int i = static_cast<int>(format);
    return (i >= 0 && i < AD_FORMAT_COUNT) ? i : -1;
}
// The table slot of a real format; callers check FormatIndex first when it may be NONE.
inline size_t Slot(AdFormat format) { return static_cast<size_t>(static_cast<int>(format)); }

}  // namespace Quillfen
