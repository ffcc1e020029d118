#pragma once
// Stand-in for Firebase Analytics: every event goes to the analytics log (service "firebase").
// The service's limits are checked and a violation logged as a warning: names up to 40
// characters of letters, digits and underscores starting with a letter; at most 25
// parameters; text values up to 100 characters.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Firebase::Analytics {

struct Parameter {
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

constexpr size_t MAX_NAME_LENGTH = 40;
constexpr size_t MAX_PARAMETERS = 25;
constexpr size_t MAX_TEXT_VALUE_LENGTH = 100;

void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };
const char* ToString(ConsentType type);
void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);

// Empty when the name is valid, else why not.
std::string CheckName(const std::string& name);

}  // namespace Engine::Firebase::Analytics
