/*
 * Carries the values of a "device" section over into Application::Settings() and Screen, one key
 * at a time. The document comes through SettingsFile, which may hand out one it read earlier. A
 * key that is absent leaves its target alone, so applying a second section layers it over the
 * first. The kiosk switch is only returned, for the caller to act on.
 */
#include "platform/device/DeviceSettingsFile.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/device/SettingsFile.h"
#include "platform/json/JsonReader.h"

namespace Engine {

namespace {

std::optional<RuntimePlatform> ParsePlatform(const std::string& name) {
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "IPhonePlayer") return RuntimePlatform::IPhonePlayer;
    if (name == "WebGL") return RuntimePlatform::WebGL;
    if (name == "LinuxPlayer") return RuntimePlatform::LinuxPlayer;
    return std::nullopt;
}

// The highest number a settings file can select; ApplyDeviceSettings clamps larger ones to it.
constexpr int LAST_REACHABILITY = static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork);

}  // namespace

void ApplyDeviceSettings(const Json::Value& device) {
    if (!device.IsObject()) {
        // A missing or null section simply means no overrides, so only a value of another type
        // earns a warning.
        if (!device.IsMissing() && !device.IsNull()) Log::Warning("[Device] the \"device\" settings are not an object; ignored");
        return;
    }
    Json::Reading reading("[Device] settings");
    Json::ObjectReader r(device, reading);
    DeviceSettings& d = Application::Settings();
    std::string text;
    if (r.Field("language", text)) {
        if (auto l = ParseSystemLanguage(text))
            d.systemLanguage = *l;
        else
            Log::Warning("[Device] unknown language '" + text + "' in the settings; ignored");
    }
    int number = 0;
    if (r.Field("internetReachability", number)) {
        // Below the enumeration is no reading at all; above it, the best reachability.
        if (number < 0)
            r.Warn("internetReachability", "is out of range (" + std::to_string(number) + ")");
        else if (number > LAST_REACHABILITY)
            r.Warn("internetReachability", "is beyond the last reachability (" + std::to_string(number) + ")", "using " + std::to_string(LAST_REACHABILITY));
        // Both bounds are applied before the cast, so -1 leaves the old reading and nothing above
        // LAST_REACHABILITY is ever stored.
        if (number >= 0) d.internetReachability = static_cast<NetworkReachability>(std::min(number, LAST_REACHABILITY));
    }
    r.Field("systemMemorySizeMB", d.systemMemorySizeMB);
    r.Field("deviceModel", d.deviceModel);
    r.Field("country", d.countryCode);
    r.Field("version", d.version);
    r.Field("identifier", d.identifier);
    if (r.Field("platform", text)) {
        if (auto p = ParsePlatform(text))
            d.platform = *p;
        else
            Log::Warning("[Device] unknown platform '" + text + "' in the settings; ignored");
    }
    float dpi = 0;
    // SetDpi stores whatever it is given, so zero and negative values have to be stopped here.
    // SetRefreshRate does its own check and turns them into 60.
    if (r.Field("dpi", dpi) && dpi > 0) Screen::SetDpi(dpi);
    if (r.Field("refreshRate", number)) Screen::SetRefreshRate(number);
}

std::optional<bool> ReadKioskSetting(const Json::Value& settingsRoot, const std::string& subject) {
    // nullopt means "not set", which the caller can tell from an explicit false.
    if (!settingsRoot.IsObject()) return std::nullopt;
    Json::Reading reading(subject);
    Json::ObjectReader r(settingsRoot, reading);
    bool kiosk = false;
    if (!r.Field("kiosk", kiosk)) return std::nullopt;
    return kiosk;
}

bool ApplyDeviceSettingsFile(const std::string& path) {
    // Holding `doc` keeps the document alive while its "device" section, a view into it, is being
    // read.
    auto doc = SettingsFile::Load(path);
    if (!doc->Root().IsObject()) return false;
    ApplyDeviceSettings(doc->Root()["device"]);
    return true;
}

}  // namespace Engine
