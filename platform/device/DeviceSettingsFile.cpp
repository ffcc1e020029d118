#include "platform/device/DeviceSettingsFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"

namespace Engine {

namespace {

template <class T> bool Read(const nlohmann::json& device, const char* key, T& out) {
    auto it = device.find(key);
    if (it == device.end()) return false;
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : std::is_floating_point_v<T> ? it->is_number() : it->is_number_integer();
    if (!fits) {
        Log::Warning(std::string("[Device] settings key '") + key + "' has the wrong type; ignored");
        return false;
    }
    out = it->get<T>();
    return true;
}

std::optional<RuntimePlatform> ParsePlatform(const std::string& name) {
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "IPhonePlayer") return RuntimePlatform::IPhonePlayer;
    if (name == "WebGL") return RuntimePlatform::WebGL;
    if (name == "LinuxPlayer") return RuntimePlatform::LinuxPlayer;
    return std::nullopt;
}

}  // namespace

void ApplyDeviceSettings(const nlohmann::json& device) {
    if (!device.is_object()) {
        if (!device.is_null()) Log::Warning("[Device] the \"device\" settings are not an object; ignored");
        return;
    }
    DeviceSettings& d = Application::Settings();
    std::string text;
    if (Read(device, "language", text)) {
        if (auto l = ParseSystemLanguage(text))
            d.systemLanguage = *l;
        else
            Log::Warning("[Device] unknown language '" + text + "' in the settings; ignored");
    }
    int number = 0;
    if (Read(device, "internetReachability", number)) d.internetReachability = static_cast<NetworkReachability>(std::clamp(number, 0, 2));
    Read(device, "systemMemorySizeMB", d.systemMemorySizeMB);
    Read(device, "deviceModel", d.deviceModel);
    Read(device, "version", d.version);
    Read(device, "identifier", d.identifier);
    if (Read(device, "platform", text)) {
        if (auto p = ParsePlatform(text))
            d.platform = *p;
        else
            Log::Warning("[Device] unknown platform '" + text + "' in the settings; ignored");
    }
    float dpi = 0;
    if (Read(device, "dpi", dpi) && dpi > 0) Screen::SetDpi(dpi);
    if (Read(device, "refreshRate", number)) Screen::SetRefreshRate(number);
}

bool ApplyDeviceSettingsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("[App] cannot read the settings file " + path);
        return false;
    }
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("[App] the settings file " + path + " is not valid JSON; using defaults");
        return false;
    }
    ApplyDeviceSettings(json.value("device", nlohmann::json()));
    return true;
}

}  // namespace Engine
