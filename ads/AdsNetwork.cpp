/*
 * Common ground for the network adapters: a format lookup answered by the derived class, a ready
 * signal that empties its own subscriber list, and teardown.
 */
#include "ads/AdsNetwork.h"

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace Quillfen {

AdsNetwork::AdsNetwork() {
    // Bound through `this` so that the derived adapter's answers are used.
    m_hasAdFn = {[this] { return HasBannerAd(); },         [this] { return HasInterstitialAd(); },
                 [this] { return HasRewardedAd(); },       [this] { return HasRewardedInterstitialAd(); },
                 [this] { return HasAppOpenAd(); },        [this] { return HasNativeAd(); }};
}

bool AdsNetwork::HasAd(AdFormat format) const {
    // A negative index answers false before the table is touched.
    int i = FormatIndex(format);
    return i >= 0 && m_hasAdFn[static_cast<size_t>(i)] && m_hasAdFn[static_cast<size_t>(i)]();
}

void AdsNetwork::OnSDKInitializedEvent() {
    // Set before the event, so subscribers asking IsSDKInitialized already get true.
    m_isSDKInitialized = true;
    OnSDKInitialized.Invoke();
    OnSDKInitialized.Clear();
}

void AdsNetwork::ShutDown() {
    if (!m_isSDKInitialized) return;
    DestroyAllAdFormats();
    UnsubscribeAllEvents();
}

float AdsNetwork::GetBannerHeight() const {
    // At 320 dpi, 50 dp on a 2000 pixel high screen gives 2 * 50 / 2000 = 0.05; the default GetDP
    // gives 0.
    return Engine::Screen::dpi() / 160.f * static_cast<float>(GetDP()) / static_cast<float>(Engine::Screen::height());
}

void AdsNetwork::NotImplemented(const std::string& operation) const {
    Engine::Log::Error(ToString(NetworkName()) + " does not implement " + operation);
}

}  // namespace Quillfen
