/*
 * Passes each event to up to two services, converting the parameters to the form each one takes.
 * The two branches are independent: a missing FirebaseManager or a cleared switch skips one
 * without affecting the other.
 */
#include "analytics/EventManager.h"

#include "analytics/FirebaseManager.h"
#include "platform/sdk/attribution/Singular.h"

namespace Quillfen {

using Engine::Attribution::SingularSDK;

// Each constructor sets _type together with the matching variant alternative, so std::get cannot
// throw here. A new Type needs its own case, or it would be sent as empty text by the last line.
EventManager::Parameter::operator Engine::Firebase::Analytics::Parameter() const {
    switch (_type) {
        case Type::String: return {_eventName, std::get<std::string>(_eventValue)};
        case Type::Double: return {_eventName, std::get<double>(_eventValue)};
        case Type::Long: return {_eventName, std::get<int64_t>(_eventValue)};
    }
    return {_eventName, std::string()};
}

void EventManager::Send(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (sendFirebase && FirebaseManager::Instance) {
        std::vector<Engine::Firebase::Analytics::Parameter> converted;
        converted.reserve(parameters.size());
        for (const auto& p : parameters) converted.push_back(static_cast<Engine::Firebase::Analytics::Parameter>(p));
        FirebaseManager::Instance->LogEvent(eventName, converted);
    }
    if (sendSingular) {
        Engine::Attribution::Attributes attributes;
        attributes.reserve(parameters.size());
        // The visitor hands over whichever alternative is held, so numbers stay numbers and no
        // switch on the type is needed.
        for (const auto& p : parameters)
            std::visit([&](const auto& v) { attributes.emplace_back(p.eventName(), Engine::Attribution::AttributeValue(v)); }, p.eventValue());
        SingularSDK::Event(attributes, eventName);
    }
}

void EventManager::Send(const std::string& eventName) {
    if (sendFirebase && FirebaseManager::Instance) FirebaseManager::Instance->LogEvent(eventName);
    if (sendSingular) SingularSDK::Event(eventName);
}

void EventManager::Send(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue) {
    Send(eventName, std::vector<Parameter>{Parameter(parameterName, parameterValue)});
}

}  // namespace Quillfen
