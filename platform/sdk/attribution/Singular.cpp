/*
 * Imitates an attribution SDK by turning its calls into records in the analytics log. One static
 * State holds the start-up flags, the global properties and the uninstall token. Start-up
 * completes later through a delayed callback, but recording does not wait for it: events,
 * properties and revenue are logged whatever the flags say.
 */
#include "platform/sdk/attribution/Singular.h"

#include "platform/core/Log.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/sdk/common/Completions.h"
#include "platform/sdk/common/SdkConfig.h"

namespace Engine::Attribution {

namespace {
constexpr const char* SERVICE = "singular";

struct State {
    bool initialized = false;
    bool starting = false;
    std::map<std::string, std::string> globals;
    std::string uninstallToken;
};
State& S() {
    static State s;
    return s;
}

// Each type an attribute can hold is also one a record can hold, so numbers stay numbers.
Sdk::RecordValue ToRecord(const AttributeValue& v) {
    return std::visit([](const auto& x) { return Sdk::RecordValue(x); }, v);
}
}  // namespace

void SingularSDK::InitializeSingularSDK() {
    State& s = S();
    // The second flag covers the delay, so repeated calls schedule one completion only.
    if (s.initialized || s.starting) return;
    std::string apiKey = Sdk::AccountText("singular", "apiKey");
    // The secret is only tested for presence, and the key is logged masked.
    if (apiKey.empty() || Sdk::AccountText("singular", "secret").empty())
        Log::Warning("[Singular] no account key or secret in the settings; events are only recorded locally");
    else
        Log::Info("[Singular] starting with the key " + Sdk::Mask(apiKey));
    // Leaves before starting is set, so Initialized stays false and a later call runs through
    // these checks again.
    if (Sdk::BehaviourText("singular", "start", "ok") == "never") return;
    s.starting = true;
    Sdk::After(Sdk::BehaviourNumber("singular", "startSeconds", 1.0), [] {
        S().starting = false;
        S().initialized = true;
    });
}

bool SingularSDK::Initialized() { return S().initialized; }

void SingularSDK::Event(const std::string& name) { Sdk::AnalyticsLog::Get().Record(SERVICE, name, {}); }

void SingularSDK::Event(const Attributes& attributes, const std::string& name) {
    std::vector<Sdk::RecordField> fields;
    fields.reserve(attributes.size());
    for (const auto& [key, value] : attributes) {
        bool replaced = false;
        // A repeated name takes the last value but keeps its first place: a=1, b=2, a=3 is
        // recorded as a=3, b=2.
        for (auto& f : fields)
            if (f.name == key) {
                f.value = ToRecord(value);
                replaced = true;
            }
        if (!replaced) fields.push_back({key, ToRecord(value)});
    }
    Sdk::AnalyticsLog::Get().Record(SERVICE, name, std::move(fields));
}

bool SingularSDK::SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) {
    auto& g = S().globals;
    // A refused change leaves the old value and writes no record.
    if (g.count(key) && !overrideExisting) return false;
    g[key] = value;
    Sdk::AnalyticsLog::Get().Record(SERVICE, "set_global_property", {{"key", key}, {"value", value}});
    return true;
}

void SingularSDK::RegisterTokenForUninstall(const std::string& token) {
    // Memory keeps the whole token, which UninstallToken returns.
    S().uninstallToken = token;
    // The token identifies the device: the log file only ever sees its tail.
    Sdk::AnalyticsLog::Get().Record(SERVICE, "register_uninstall_token", {{"token", Sdk::Mask(token)}});
}

void SingularSDK::AdRevenue(const SingularAdData& d) {
    std::vector<Sdk::RecordField> fields{{"ad_platform", d.adPlatform}, {"currency", d.currency}, {"revenue", d.revenue}};
    // Leaves out fields that were never set; one set to an empty string is still recorded.
    auto add = [&](const char* name, const std::optional<std::string>& v) {
        if (v) fields.push_back({name, *v});
    };
    add("network_name", d.networkName);
    add("ad_unit_id", d.adUnitId);
    add("ad_unit_name", d.adUnitName);
    add("impression_id", d.impressionId);
    add("placement_name", d.placementName);
    add("ad_type", d.adType);
    Sdk::AnalyticsLog::Get().Record(SERVICE, "ad_revenue", std::move(fields));
}

const std::map<std::string, std::string>& SingularSDK::GlobalProperties() { return S().globals; }
const std::string& SingularSDK::UninstallToken() { return S().uninstallToken; }

// Assigns into the same object, so references from GlobalProperties and UninstallToken stay valid
// but show emptied values.
void SingularSDK::ResetStandIn() { S() = State{}; }

}  // namespace Engine::Attribution
