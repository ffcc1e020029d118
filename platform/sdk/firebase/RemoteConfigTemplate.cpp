/*
 * Converts between the console's template form and flat key-to-text values. Reading first
 * recognises a template by its root members, then walks the top-level parameters and those of each
 * group, collecting default values and a summary of what was left out. Writing goes the other way
 * and wraps each usable flat value as a parameter. FlatValueText defines the text form of a value
 * for this writer and for readers of flat sources.
 */
#include "platform/sdk/firebase/RemoteConfigTemplate.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Firebase {

namespace {

constexpr std::string_view TEMPLATE_MEMBERS[] = {"conditions", "parameters", "parameterGroups", "version", "etag"};

struct TemplateValue {
    // Optional, so that an empty text, which is a valid value, differs from a value that is
    // absent.
    std::optional<std::string> value;
    bool useInAppDefault = false;
};

void ReadJson(Json::ObjectReader& r, TemplateValue& v) {
    r.Field("value", v.value);
    r.Field("useInAppDefault", v.useInAppDefault);
}

struct TemplateParameter {
    std::optional<TemplateValue> defaultValue;
    // Only the number of conditions is kept, enough to report that they were ignored.
    size_t conditionalValues = 0;
};

void ReadJson(Json::ObjectReader& r, TemplateParameter& p) {
    r.Field("defaultValue", p.defaultValue);
    r.Object("conditionalValues", [&p](Json::ObjectReader& conditions) { p.conditionalValues = conditions.object().size(); });
}

void ReadParameters(Json::Value parameters, const std::string& path, Json::Reading& reading, TemplateSummary& summary,
                    std::map<std::string, std::string>& out) {
    // An absent member is no error: a group without parameters adds nothing and gives no warning.
    if (parameters.IsMissing()) return;
    if (!parameters.IsObject()) {
        reading.WrongType(path, parameters, "an object");
        return;
    }
    for (auto [key, v] : parameters.Members()) {
        // Counted before the value is read, so skipped parameters are part of the total.
        ++summary.parameters;
        const std::string name(key);
        // Compared after the read to tell whether this parameter has already been warned about,
        // which keeps it to one warning.
        const int warningsBefore = reading.warnings();
        TemplateParameter p;
        if (!Json::ReadValue(v, p, reading, path + "." + name, "skipped")) continue;
        if (p.conditionalValues > 0) summary.conditional.push_back(name);
        if (p.defaultValue && p.defaultValue->value && !p.defaultValue->useInAppDefault) {
            // A key met again overwrites the earlier text. Groups are read after the top level, so
            // a group's value wins over a top-level one.
            out[name] = *p.defaultValue->value;
            continue;
        }
        if (reading.warnings() > warningsBefore) continue;  // its value did not fit, and was named
        // An empty defaultValue object gets a warning, while an absent defaultValue or a true
        // useInAppDefault counts as the in-app default.
        if (p.defaultValue && !p.defaultValue->useInAppDefault)
            reading.Warn(path + "." + name + ".defaultValue", "has neither a value nor useInAppDefault", "skipped");
        else
            summary.inAppDefault.push_back(name);
    }
}

const char* ValueType(Json::Value v) {
    switch (v.kind()) {
        case Json::Kind::Boolean: return "BOOLEAN";
        case Json::Kind::Integer:
        case Json::Kind::Number: return "NUMBER";
        case Json::Kind::Object:
        case Json::Kind::Array: return "JSON";
        default: return "STRING";
    }
}

}  // namespace

bool IsRemoteConfigTemplate(Json::Value root) {
    if (!root.IsObject() || !root["parameters"].IsObject()) return false;
    // One unfamiliar member is enough to call the root flat: {"parameters": {}, "AdSettings": 1}
    // is read as plain keys, although it has a "parameters" object.
    for (auto [key, v] : root.Members())
        if (std::find(std::begin(TEMPLATE_MEMBERS), std::end(TEMPLATE_MEMBERS), key) == std::end(TEMPLATE_MEMBERS)) return false;
    return true;
}

TemplateSummary ReadRemoteConfigTemplate(Json::Value root, Json::Reading& reading, std::map<std::string, std::string>& out) {
    TemplateSummary summary;
    ReadParameters(root["parameters"], "parameters", reading, summary, out);
    Json::Value groups = root["parameterGroups"];
    if (groups.IsObject()) {
        for (auto [group, g] : groups.Members())
            ReadParameters(g["parameters"], "parameterGroups." + std::string(group) + ".parameters", reading, summary, out);
    } else if (!groups.IsMissing()) {
        reading.WrongType("parameterGroups", groups, "an object");
    }
    return summary;
}

bool FlatValueText(Json::Value v, std::string& out) {
    switch (v.kind()) {
        case Json::Kind::Text: out = std::string(*v.Text()); return true;
        case Json::Kind::Boolean: out = *v.Boolean() ? "true" : "false"; return true;
        case Json::Kind::Integer:
        case Json::Kind::Number:
        case Json::Kind::Object:
        case Json::Kind::Array: out = v.Dump(); return true;
        // Leaves `out` unchanged, so callers must check the result before using the text.
        default: return false;
    }
}

std::string RemoteConfigTemplateOf(Json::Value flatRoot) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (auto [key, v] : flatRoot.Members()) {
        std::string text;
        // A value without a text form is left out of the template.
        if (!FlatValueText(v, text)) continue;
        // The value is stored as text whatever its type, and valueType keeps the type: true
        // becomes {"defaultValue": {"value": "true"}, "valueType": "BOOLEAN"}. The double braces
        // matter, since a single pair would build an array instead of an object.
        parameters[std::string(key)] = {{"defaultValue", {{"value", text}}}, {"valueType", ValueType(v)}};
    }
    // "parameters" is written even when empty, so IsRemoteConfigTemplate recognises the result.
    nlohmann::ordered_json doc = {{"conditions", nlohmann::ordered_json::array()}, {"parameters", parameters}};
    return doc.dump(2) + "\n";
}

}  // namespace Engine::Firebase
