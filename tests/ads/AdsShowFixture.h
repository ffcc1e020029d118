#pragma once
// A started manager with one fake adapter serving every format, a UTC clock and (when a test
// sets it) a real-time clock the test moves by hand, and the adapter's answers by format.
#include <algorithm>
#include <chrono>
#include <optional>

#include "tests/ads/AdAnswers.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTest {

struct AdsShowBase : AdsTestBase {
    using AdFormat = Quillfen::AdFormat;
    FakeAdapter* adapter = nullptr;
    Quillfen::AdCallbackInfo info{Quillfen::AdsNetworkType::ADMOB, std::string("unit"), std::nullopt};
    std::chrono::system_clock::time_point utc = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    // When set, the manager's real-time clock reads this instead of the engine's.
    std::optional<double> now;

    void StartWith(std::initializer_list<AdFormat> formats, std::set<AdFormat> served = {Quillfen::AD_FORMATS.begin(), Quillfen::AD_FORMATS.end()},
                   const Quillfen::AdsConfiguration& config = {}) {
        adapter = &AddAdapter(Quillfen::AdsNetworkType::ADMOB, std::move(served));
        Make(UsingFormats(formats));
        manager->SetAdsConfiguration(config);
        manager->SetUtcClock([this] { return utc; });
        manager->SetRealClock([this] { return now ? *now : Engine::Time::unscaledTimeAsDouble(); });
        Start();
        ASSERT_TRUE(manager->IsInitialized());
    }
    int Creates(AdFormat f) const { return static_cast<int>(std::count(adapter->creates.begin(), adapter->creates.end(), f)); }
    int Shows(AdFormat f) const { return adapter->shows[Quillfen::Slot(f)]; }

    // The adapter holds an ad of the format and says so.
    void Load(AdFormat f) {
        adapter->loaded[Quillfen::Slot(f)] = true;
        Answer(*manager, AdAnswers::Of(f).loaded, info);
    }
    void FailToLoad(AdFormat f) { Answer(*manager, AdAnswers::Of(f).failedToLoad, info); }
    // The ad on screen was closed: the SDK has spent it.
    void Close(AdFormat f) {
        adapter->loaded[Quillfen::Slot(f)] = false;
        Answer(*manager, AdAnswers::Of(f).closed, info);
    }
};

}  // namespace AdsTest
