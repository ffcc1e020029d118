// Native ads: the manager holds the parts of the last loaded native ad and hands them to a
// layout once the adapter has registered the layout's objects for clicks.
#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"

namespace Quillfen {

std::shared_ptr<NativeAdResources> AdsManager::GetNativeAdResources(const NativeAdDisplayObjects& objectsToRegister) {
    const AdFormat f = AdFormat::NATIVE_AD;
    if (m_currentAdPhase == AdPhase::NO_ADS || is_ad_removed || !IsUsingAdFormat(f)) return nullptr;
    if (!m_nativeAdResources) {
        Log("Native Ad Resources not created.  Register native ad objects cancelled", AdFormat::NONE);
        return nullptr;
    }
    if (!IsInitialized()) return nullptr;
    AdsNetwork* adapter = AdapterFor(f);
    if (!adapter || !adapter->IsNativeAdLoaded()) {
        Log("Native Ad not loaded. Register native ad objects cancelled", f);
        return nullptr;
    }
    adapter->RegisterNativeAdResources(objectsToRegister);
    return m_nativeAdResources;
}

void AdsManager::ForgetNativeAdResources() {
    if (m_nativeAdResources) m_nativeAdResources->Destroy();
    m_nativeAdResources.reset();
}

}  // namespace Quillfen
