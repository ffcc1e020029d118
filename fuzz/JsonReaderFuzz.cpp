// Fuzzing the reader of outside JSON with every record it fills: the settings file (device,
// SDK accounts, the managers' build settings), the --sdk file, remote-config sources and the
// menu buttons' "games_settings". Any input must read without a crash, a hang, a sanitizer
// report or an unbounded allocation, and what a document keeps must write out and read back
// the same.
//
// Links: engine_core, engine_net, engine_sdk, and of the libraries above them only
// scenes/ManagerSettings.cpp, ads/AdTypes.cpp and game/menu/MenuButtonSettings.cpp.
// Seeds: fuzz/corpus/JsonReader/. The deep and large seeds were made with
//   python3 -c "print('{\"games_settings\": [], \"deep\": ' + '['*100000 + ']'*100000 + '}')"
//   python3 -c "print('{\"a\":' * 10000 + '1' + '}' * 10000)"
//   python3 -c "print('{\"AdSettings\": \"' + 'x' * 65536 + '\"}')"
// (random mutation alone never reaches such depths).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "game/menu/MenuButtonSettings.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceSettingsFile.h"
#include "platform/json/JsonReader.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/RemoteConfig.h"
#include "scenes/ManagerSettings.h"

using namespace Engine;

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

// A document and what it keeps, written out and read again, are the same.
void RoundTrip(const Json::Document& doc) {
    if (!doc.ok()) return;
    std::string once = doc.Root().Dump();
    Json::Document again = Json::Document::Parse(once, "[Fuzz] again");
    Check(again.ok());
    Check(again.dropped() == 0);
    Check(again.Root().Dump() == once);
}

void Settings(const std::string& text) {
    Json::Document doc = Json::Document::Parse(text, "[Fuzz] settings");
    RoundTrip(doc);
    ApplyDeviceSettings(doc.Root()["device"]);
    Quillfen::AdsManagerSettings ads;
    Json::Read(doc.Root()["managers"]["AdsManager"], ads, "[Fuzz] settings");
    if (text.empty()) return;  // an empty text would mean "read the files again"
    Sdk::SetAccountsJson(text);
    Sdk::AccountText("firebase", "remoteConfigUrl");
    Sdk::AccountNumber("firebase", "remoteConfigTimeoutSeconds", 5.0);
    Sdk::AccountText("singular", "apiKey");
}

void SdkBehaviour(const std::string& text) {
    Sdk::SetBehaviourJson(text);
    Sdk::BehaviourText("firebase", "fetch", "success");
    Sdk::BehaviourNumber("firebase", "fetchSeconds", 0.3);
    Sdk::BehaviourFlag("firebase", "tokenNever", false);
    Sdk::BehaviourText("singular", "start", "ok");
}

void RemoteValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::string error;
    if (!Firebase::RemoteConfig::ParseValues(text, "fuzz", values, error)) return;
    // Remote values are documents of their own: the menu reads one of them.
    for (const auto& [key, value] : values) {
        std::vector<MenuButtonSettings> buttons;
        ParseMenuButtonSettings(value, buttons);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings(text);
    if (!text.empty()) SdkBehaviour(text);
    RemoteValues(text);
    std::vector<MenuButtonSettings> buttons;
    ParseMenuButtonSettings(text, buttons);
    return 0;
}
