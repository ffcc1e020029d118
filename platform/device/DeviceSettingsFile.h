#pragma once
// Overrides of what the device reports, read from the "device" section of a settings file:
//   { "device": { "language": "Spanish", "internetReachability": 0, "systemMemorySizeMB": 1024,
//                 "deviceModel": "Pixel", "country": "RU", "version": "2.1", "identifier": "com.x.y",
//                 "platform": "Android", "dpi": 320, "refreshRate": 90 } }
// Keys that are missing leave the reading as it was; keys of the wrong type or out of range
// (internetReachability below 0, numbers beyond 32 bits) leave it too, with a warning.
// The file's top-level "kiosk" (true or false) asks for kiosk mode as --kiosk does.
#include <optional>
#include <string>

#include "platform/json/JsonDocument.h"

namespace Engine {

// Applies one "device" section.
void ApplyDeviceSettings(const Json::Value& device);
// Reads a settings file and applies its "device" section; false (and an error line) when the
// file cannot be read or is not a JSON object.
bool ApplyDeviceSettingsFile(const std::string& path);
// The top-level "kiosk" of a settings document, when it has one of the right type.
std::optional<bool> ReadKioskSetting(const Json::Value& settingsRoot, const std::string& subject);

}  // namespace Engine
