#pragma once
// The remote-configuration console's exported template, read as one more form of a source:
//   {"conditions": [...],
//    "parameters": {"AdSettings": {"defaultValue": {"value": "{...}"},
//                                  "conditionalValues": {"tablets": {"value": "{...}"}},
//                                  "valueType": "JSON", "description": "..."}},
//    "parameterGroups": {"Ads": {"parameters": {...}}},
//    "version": {...}}
// Each parameter gives its default value's text; conditional values are not evaluated here
// (the default value is used, and the caller says so in one line); a default that asks for the
// in-app default ({"useInAppDefault": true}) leaves the packaged default in place.
#include <map>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"

namespace Engine::Firebase {

// True when `root` is such a template (a "parameters" object and no member a template lacks)
// rather than a flat object of key -> value.
bool IsRemoteConfigTemplate(Json::Value root);

struct TemplateSummary {
    size_t parameters = 0;                 // every parameter, read or not
    std::vector<std::string> conditional;  // parameters whose conditional values were ignored
    std::vector<std::string> inAppDefault; // parameters without a default value of their own
};

// The default values of the template's parameters (and of its groups' parameters), key -> text.
// A parameter that does not fit (a value that is not a text, ...) is skipped with one warning.
TemplateSummary ReadRemoteConfigTemplate(Json::Value root, Json::Reading& reading, std::map<std::string, std::string>& out);

// A flat source's value as the game reads it: texts as they are, booleans as "true"/"false",
// numbers, objects and lists as their compact JSON text; false for null.
bool FlatValueText(Json::Value v, std::string& out);

// The template of a flat source (its root object), for a developer to import into the console:
// every key a parameter with that default value and the value's type.
std::string RemoteConfigTemplateOf(Json::Value flatRoot);

}  // namespace Engine::Firebase
