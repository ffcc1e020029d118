#pragma once
// The one way to send an analytics event: to Firebase Analytics (through FirebaseManager, held
// back there while its dependency check runs) and to the attribution service, each switchable.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/sdk/firebase/Analytics.h"

namespace Quillfen {

class EventManager : public Singleton<EventManager> {
public:
    // One named value of an event: a text, a 64-bit float or a 64-bit integer; fixed once made.
    // (An int literal is ambiguous between the number kinds: write int64_t{3} or 3.0.)
    class Parameter {
    public:
        enum class Type { String, Double, Long };

        Parameter(std::string name, std::string value) : _eventName(std::move(name)), _eventValue(std::move(value)), _type(Type::String) {}
        Parameter(std::string name, const char* value) : Parameter(std::move(name), std::string(value)) {}
        Parameter(std::string name, double value) : _eventName(std::move(name)), _eventValue(value), _type(Type::Double) {}
        Parameter(std::string name, int64_t value) : _eventName(std::move(name)), _eventValue(value), _type(Type::Long) {}

        const std::string& eventName() const { return _eventName; }
        const std::variant<std::string, double, int64_t>& eventValue() const { return _eventValue; }
        Type type() const { return _type; }

        explicit operator Engine::Firebase::Analytics::Parameter() const;

    private:
        std::string _eventName;
        std::variant<std::string, double, int64_t> _eventValue;
        Type _type;
    };

    // Scene settings, read at every call.
    bool sendFirebase = true;
    bool sendSingular = true;

    void Send(const std::string& eventName, const std::vector<Parameter>& parameters);
    void Send(const std::string& eventName);
    void Send(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
};

}  // namespace Quillfen
