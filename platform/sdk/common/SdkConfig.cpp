#include "platform/sdk/common/SdkConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/LaunchOptions.h"
#include "platform/resources/Resources.h"

namespace Engine::Sdk {

namespace {

using nlohmann::json;

json ReadObjectFile(const std::string& path, const char* what) {
    if (path.empty()) return json::object();
    std::ifstream in(path);
    if (!in) {
        Log::Error(std::string("[Sdk] cannot read the ") + what + " file " + path);
        return json::object();
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string("[Sdk] the ") + what + " file " + path + " is not a JSON object; using defaults");
        return json::object();
    }
    return j;
}

json ParseOrEmpty(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    return j.is_object() ? j : json::object();
}

std::optional<json>& BehaviourCache() {
    static std::optional<json> cache;
    return cache;
}
std::optional<json>& AccountsCache() {
    static std::optional<json> cache;
    return cache;
}

const json& Behaviour() {
    auto& c = BehaviourCache();
    if (!c) c = ReadObjectFile(LaunchOptions::Current().sdkFile, "SDK behaviour");
    return *c;
}

const json& Accounts() {
    auto& c = AccountsCache();
    if (!c) {
        json merged = json::object();
        json packaged;
        if (Resources::LoadJson("SdkAccounts", packaged) && packaged.is_object()) merged = packaged;
        json settings = ReadObjectFile(LaunchOptions::Current().settingsFile, "settings");
        if (settings.contains("sdk") && settings["sdk"].is_object()) merged.merge_patch(settings["sdk"]);
        c = std::move(merged);
    }
    return *c;
}

const json* Find(const json& root, std::string_view section, std::string_view key) {
    auto s = root.find(section);
    if (s == root.end() || !s->is_object()) return nullptr;
    auto k = s->find(key);
    return k == s->end() ? nullptr : &*k;
}

std::string TextOf(const json* v, const std::string& fallback) { return v && v->is_string() ? v->get<std::string>() : fallback; }
double NumberOf(const json* v, double fallback) { return v && v->is_number() ? v->get<double>() : fallback; }

}  // namespace

std::string BehaviourText(std::string_view section, std::string_view key, const std::string& fallback) {
    return TextOf(Find(Behaviour(), section, key), fallback);
}
double BehaviourNumber(std::string_view section, std::string_view key, double fallback) {
    return NumberOf(Find(Behaviour(), section, key), fallback);
}
bool BehaviourFlag(std::string_view section, std::string_view key, bool fallback) {
    const json* v = Find(Behaviour(), section, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::string AccountText(std::string_view section, std::string_view key, const std::string& fallback) {
    return TextOf(Find(Accounts(), section, key), fallback);
}
double AccountNumber(std::string_view section, std::string_view key, double fallback) {
    return NumberOf(Find(Accounts(), section, key), fallback);
}

void SetBehaviourJson(const std::string& text) {
    if (text.empty()) BehaviourCache().reset();
    else BehaviourCache() = ParseOrEmpty(text);
}
void SetAccountsJson(const std::string& text) {
    if (text.empty()) AccountsCache().reset();
    else AccountsCache() = ParseOrEmpty(text);
}
void ResetConfig() {
    BehaviourCache().reset();
    AccountsCache().reset();
}

std::string DataFolder() { return LaunchOptions::Current().DataFolder(); }

std::string Mask(std::string_view secret) {
    if (secret.size() <= 4) return "****";
    return "****" + std::string(secret.substr(secret.size() - 4));
}

}  // namespace Engine::Sdk
