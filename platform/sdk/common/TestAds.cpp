/*
 * Works out how a test ad format behaves and whether a load gets an ad. Each setting is looked up
 * in layers, then times, revenue and fill are forced into their valid ranges. FillDice takes its
 * seed from the same settings, so a run with the same seed and the same calls repeats its results.
 */
#include "platform/sdk/common/TestAds.h"

#include <algorithm>

#include "platform/device/LaunchOptions.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Sdk {

namespace {

// The format's value over the SDK's over the default.
struct Reader {
    std::string sdk, format;
    double Number(std::string_view key, double fallback) const {
        // The SDK's value becomes the fallback of the format's lookup. With fill 0.5 for
        // "mobileAds" and 0 for "mobileAds.banner", banners get 0 and other formats 0.5.
        return BehaviourNumber(format, key, BehaviourNumber(sdk, key, fallback));
    }
    std::string Text(std::string_view key, const std::string& fallback) const {
        return BehaviourText(format, key, BehaviourText(sdk, key, fallback));
    }
    bool Flag(std::string_view key, bool fallback) const { return BehaviourFlag(format, key, BehaviourFlag(sdk, key, fallback)); }
};

}  // namespace

TestAdBehaviour ReadTestAdBehaviour(std::string_view sdk, std::string_view format, const TestAdBehaviour& d) {
    const Reader r{std::string(sdk), std::string(sdk) + "." + std::string(format)};
    TestAdBehaviour b;
    b.fill = std::clamp(r.Number("fill", d.fill), 0.0, 1.0);
    b.loadSeconds = std::max(0.0, r.Number("loadSeconds", d.loadSeconds));
    b.loadError = static_cast<int>(r.Number("loadError", d.loadError));
    b.loadErrorMessage = r.Text("loadErrorMessage", d.loadErrorMessage);
    b.showError = r.Flag("showError", d.showError);
    b.showErrorMessage = r.Text("showErrorMessage", d.showErrorMessage);
    // Read as a double, then cut to a whole number: 1500.9 gives 1500, and a negative value gives
    // 0.
    b.revenueMicros = std::max<int64_t>(0, static_cast<int64_t>(r.Number("revenueMicros", static_cast<double>(d.revenueMicros))));
    b.currency = r.Text("currency", d.currency);
    b.closeButtonSeconds = std::max(0.0, r.Number("closeButtonSeconds", d.closeButtonSeconds));
    b.durationSeconds = std::max(0.0, r.Number("durationSeconds", d.durationSeconds));
    b.closeSeconds = std::max(0.0, r.Number("closeSeconds", d.closeSeconds));
    b.collapseSeconds = std::max(0.0, r.Number("collapseSeconds", d.collapseSeconds));
    return b;
}

bool TestAdsCloseThemselves() { return LaunchOptions::Current().headless && !LaunchOptions::Current().autoplay; }

bool FillDice::Filled(double fill) {
    // Seeding waits for the first call, so Reset only has to clear the flag for the sequence to
    // start over.
    if (!_seeded) {
        _rng.seed(static_cast<uint32_t>(BehaviourNumber(_sdk, "seed", 1)));
        _seeded = true;
    }
    // Certain results return without a draw and so do not advance the sequence.
    if (fill >= 1) return true;
    if (fill <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(_rng) < fill;
}

}  // namespace Engine::Sdk
