/*
 * Builds the settings of each ad network from account texts and adds the matching adapter
 * component to the ads manager's object. AddAdNetworkAdapters is the entry; the helpers above it
 * turn section and key pairs into the settings structs the adapters are constructed with. An
 * adapter already on the object is left alone, with the settings it has.
 */
#include "ads/adapters/AdNetworkAdapters.h"

#include "ads/adapters/AdmobAdsNetwork.h"
#include "ads/adapters/LevelPlayAdsNetwork.h"
#include "ads/adapters/PlaygapAdsNetwork.h"
#include "ads/adapters/XMediatorAdsNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Quillfen {

namespace {

std::string Account(const char* section, const char* key) { return Engine::Sdk::AccountText(section, key); }

AdmobAdsNetwork::Settings AdmobSettings() {
    AdmobAdsNetwork::Settings s;
    AdmobAdsNetwork::AdmobIds& ids = s.m_ids_android;
    ids.appId = Account("admob", "appId");
    // The three texts fill a PhasesAdIds by position as high, medium, normal. A swap would compile
    // and ask for the wrong ad unit in a revenue phase.
    ids.banner = {Account("admob", "bannerHigh"), Account("admob", "bannerMedium"), Account("admob", "bannerNormal")};
    ids.interstitial = {Account("admob", "interstitialHigh"), Account("admob", "interstitialMedium"), Account("admob", "interstitialNormal")};
    ids.rewarded = Account("admob", "rewarded");
    ids.rewardedInterstitial = Account("admob", "rewardedInterstitial");
    ids.appOpenAd = Account("admob", "appOpenAd");
    ids.native = Account("admob", "native");
    s.m_bannerSize = AdmobAdsNetwork::BannerSize::ADAPTIVE;
    s.m_bannerPosition = Engine::MobileAds::AdPosition::Bottom;
    return s;
}

// Both sets follow the same positional order: app key, banner, interstitial, rewarded.
XMediatorAdsNetwork::Settings XMediatorSettings() {
    return {.adIds = {Account("xmediator", "appKey"), Account("xmediator", "banner"), Account("xmediator", "interstitial"), Account("xmediator", "rewarded")},
            .test_adIds = {Account("xmediator", "testAppKey"), Account("xmediator", "testBanner"), Account("xmediator", "testInterstitial"),
                           Account("xmediator", "testRewarded")}};
}

}  // namespace

// A second call on the same object adds nothing, because each adapter is looked up by type before
// it is created.
void AddAdNetworkAdapters(Engine::GameObject& managers) {
    if (!managers.GetComponent<AdmobAdsNetwork>()) managers.AddComponent<AdmobAdsNetwork>(AdmobSettings());
    if (!managers.GetComponent<LevelPlayAdsNetwork>())
        managers.AddComponent<LevelPlayAdsNetwork>(LevelPlayAdsNetwork::Settings{.m_appKey_android = Account("levelplay", "appKey")});
    if (!managers.GetComponent<XMediatorAdsNetwork>())
        managers.AddComponent<XMediatorAdsNetwork>(XMediatorSettings());
    if (!managers.GetComponent<PlaygapAdsNetwork>())
        managers.AddComponent<PlaygapAdsNetwork>(PlaygapAdsNetwork::Settings{.m_appKey = Account("playgap", "appKey"), .m_testAppKey = Account("playgap", "testAppKey")});
}

}  // namespace Quillfen
