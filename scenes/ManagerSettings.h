#pragma once
// The "managers" section of the --settings file: the build settings of each manager, under the
// manager's class name, over the values its scene builder chose.
//   {"managers": {"AdsManager": {"m_testAds": true, "m_adNetworksChoosen": "ADMOB_X3M",
//                                "m_adsToUse": {"NATIVE_AD": true, "APP_OPEN_AD": false}}}}
// Members are the settings' field names. A missing member keeps the scene's value; a member of
// the wrong type, an unknown enumeration name or an unknown member keeps it with one warning.
// A manager joins by giving its settings record a ReadJson(Json::ObjectReader&, Settings&) and
// calling ApplyManagerSettings("ClassName", settings) where its builder fills them.
#include <memory>
#include <string>
#include <string_view>

#include "ads/collapsible/CollapsibleBannerManager.h"
#include "platform/device/SettingsFile.h"
#include "platform/json/JsonReader.h"

namespace Quillfen {
struct AdsManagerSettings;
void ReadJson(Engine::Json::ObjectReader& r, AdsManagerSettings& s);
void ReadJson(Engine::Json::ObjectReader& r, CollapsibleBannerManager::Settings& s);
}  // namespace Quillfen

// Overrides `settings` from the run's settings file; true when the file had a section for it.
template <class T> bool ApplyManagerSettings(std::string_view className, T& settings) {
    std::shared_ptr<const Engine::Json::Document> doc = Engine::SettingsFile::Current();
    Engine::Json::Value managers = doc->Root()["managers"];
    Engine::Json::Reading reading(Engine::SettingsFile::Subject());
    if (!managers.IsMissing() && !managers.IsObject()) {
        reading.WrongType("managers", managers, "an object");
        return false;
    }
    Engine::Json::Value section = managers[className];
    if (section.IsMissing()) return false;
    return Engine::Json::ReadValue(section, settings, reading, "managers." + std::string(className));
}
