/*
 * Writes events and consent choices to the shared analytics log under one service name. LogEvent
 * first runs CheckLimits, which only warns, and then turns the parameters into record fields, so
 * an event that breaks a limit is still passed on whole. SetConsent goes to the same log as an
 * event of its own, without those checks.
 */
#include "platform/sdk/firebase/Analytics.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/sdk/common/AnalyticsLog.h"

namespace Engine::Firebase::Analytics {

namespace {
constexpr const char* SERVICE = "firebase";

// A null list stands for an event logged without parameters. CheckName returns the end of a
// sentence, which the warnings append to the quoted name.
void CheckLimits(const std::string& name, const std::vector<Parameter>* parameters) {
    if (auto why = CheckName(name); !why.empty()) Log::Warning("[Firebase.Analytics] event name '" + name + "' " + why);
    if (!parameters) return;
    // Exactly 25 parameters pass; the 26th brings the warning.
    if (parameters->size() > MAX_PARAMETERS)
        Log::Warning("[Firebase.Analytics] event '" + name + "' has " + std::to_string(parameters->size()) + " parameters; at most " +
                     std::to_string(MAX_PARAMETERS) + " are kept by the service");
    for (const auto& p : *parameters) {
        if (auto why = CheckName(p.name); !why.empty())
            Log::Warning("[Firebase.Analytics] parameter name '" + p.name + "' of event '" + name + "' " + why);
        if (auto* text = std::get_if<std::string>(&p.value); text && text->size() > MAX_TEXT_VALUE_LENGTH)
            Log::Warning("[Firebase.Analytics] value of parameter '" + p.name + "' of event '" + name + "' is longer than " +
                         std::to_string(MAX_TEXT_VALUE_LENGTH) + " characters");
    }
}

std::vector<Sdk::RecordField> Fields(const std::vector<Parameter>& parameters) {
    std::vector<Sdk::RecordField> fields;
    fields.reserve(parameters.size());
    // Fields keep the order of the parameters, and a repeated name gives a repeated field.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { fields.push_back({p.name, Sdk::RecordValue(v)}); }, p.value);
    return fields;
}
}  // namespace

std::string CheckName(const std::string& name) {
    // Must come first, because the letter test below reads name[0].
    if (name.empty()) return "is empty";
    if (name.size() > MAX_NAME_LENGTH) return "is longer than " + std::to_string(MAX_NAME_LENGTH) + " characters";
    // The cast matters: a negative char passed to isalpha is undefined behaviour.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return "does not start with a letter";
    // The first broken rule is the one reported: "2nd-try" fails above for its digit, "level-up"
    // here for its hyphen.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_')) return "has characters other than letters, digits and underscores";
    return {};
}

void LogEvent(const std::string& name) {
    CheckLimits(name, nullptr);
    Sdk::AnalyticsLog::Get().Record(SERVICE, name, {});
}

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    CheckLimits(name, &parameters);
    Sdk::AnalyticsLog::Get().Record(SERVICE, name, Fields(parameters));
}

const char* ToString(ConsentType type) {
    switch (type) {
        case ConsentType::AnalyticsStorage: return "analytics_storage";
        case ConsentType::AdStorage: return "ad_storage";
        case ConsentType::AdUserData: return "ad_user_data";
        case ConsentType::AdPersonalization: return "ad_personalization";
    }
    return "unknown";
}

// The map is sorted by ConsentType, so fields follow the enum's order however the caller filled
// it. A type left out of the map is not recorded at all.
void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    std::vector<Sdk::RecordField> fields;
    for (const auto& [type, status] : consent)
        fields.push_back({ToString(type), std::string(status == ConsentStatus::Granted ? "granted" : "denied")});
    Sdk::AnalyticsLog::Get().Record(SERVICE, "set_consent", std::move(fields));
}

}  // namespace Engine::Firebase::Analytics
