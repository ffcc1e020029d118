#pragma once
// The --settings file, read once per path: the device, the SDK accounts and the managers each
// take their own section from the same document, and a file that cannot be used is reported
// once ("[App] cannot read the settings file ...", "... is not valid JSON; using defaults").
// Values read from the document are views: keep the pointer while you hold them.
#include <memory>
#include <string>

#include "platform/json/JsonDocument.h"

namespace Engine::SettingsFile {

// The document of `path` (not ok, and nothing logged, for an empty path).
std::shared_ptr<const Json::Document> Load(const std::string& path);
// The document of the run's settings file (LaunchOptions' settingsFile).
std::shared_ptr<const Json::Document> Current();
// "[Settings] <path>": the subject of warnings about the run's settings file.
std::string Subject();
// Forget the document read so far (tests that rewrite a file).
void Reset();

}  // namespace Engine::SettingsFile
