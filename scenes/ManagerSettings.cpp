/*
 * Copies members of a JSON settings section into two settings records, one ReadJson overload for
 * each. ApplyManagerSettings calls them on a record the scene builder has already filled, and the
 * manager is constructed from the result, so overrides must be applied before its component is
 * added.
 */
#include "scenes/ManagerSettings.h"

#include "ads/AdsManager.h"

using namespace Engine;

namespace Quillfen {

void ReadJson(Json::ObjectReader& r, AdsManagerSettings& s) {
    r.Field("m_enableDebugger", s.m_enableDebugger);
    r.Field("m_testAds", s.m_testAds);
    r.Field("m_avoidNoAdsPhaseForTest", s.m_avoidNoAdsPhaseForTest);
    // Only names listed here can be chosen from a file, so a new enumerator needs its own pair.
    r.Enum("m_debugRegion", s.m_debugRegion, {{"NONE", Region::NONE}, {"RUSSIA", Region::RUSSIA}, {"NON_RUSSIA", Region::NON_RUSSIA}});
    r.Enum("m_initMode", s.m_initMode, {{"NONE", InitMode::NONE}, {"NORMAL", InitMode::NORMAL}});
    r.Field("m_manualConsentShow", s.m_manualConsentShow);
    r.Field("m_tagForChildDirectedTreatment", s.m_tagForChildDirectedTreatment);
    r.Enum("m_adNetworksChoosen", s.m_adNetworksChoosen,
           {{"NONE", AdNetworksChoosen::NONE}, {"ADMOB_LEVELPLAY", AdNetworksChoosen::ADMOB_LEVELPLAY}, {"ADMOB_X3M", AdNetworksChoosen::ADMOB_X3M}});
    // By format name, so that a file names only the formats it changes.
    r.Object("m_adsToUse", [&s](Json::ObjectReader& formats) {
        // The index gives both key and slot, so it must agree with the FormatIndex that AddAds
        // uses; {"APP_OPEN_AD": false} leaves BANNER on.
        for (int i = 0; i < AD_FORMAT_COUNT; ++i) formats.Field(ToString(static_cast<AdFormat>(i)), s.m_adsToUse[static_cast<size_t>(i)]);
        formats.WarnUnknownMembers();
    });
    r.Field("m_detectANR", s.m_detectANR);
    r.Field("m_timeBetweenAdRequests", s.m_timeBetweenAdRequests);
    r.Field("m_appOpenAdFrequency", s.m_appOpenAdFrequency);
    // The configuration record the manager starts with, by its field names.
    r.Field("AdsConfiguration", s.adsConfiguration);
    // Stays last: the reader learns the known names from the calls above.
    r.WarnUnknownMembers();
}

// AddAds presets _printLog to true, so silencing the log takes an explicit false.
void ReadJson(Json::ObjectReader& r, CollapsibleBannerManager::Settings& s) {
    r.Field("_printLog", s._printLog);
    r.Field("DEBUG_forceCollapsibleAlways", s.DEBUG_forceCollapsibleAlways);
    r.WarnUnknownMembers();
}

}  // namespace Quillfen
