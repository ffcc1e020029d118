/*
 * Does the checking and the wording of warnings behind the templates in the header. ReadValue
 * picks a detail reader by field type; the reader writes its out parameter on success and
 * otherwise leaves it alone and reports one warning. ObjectReader adds the member's path and
 * remembers the keys asked for. Nested records and lists share one Reading, which counts and logs,
 * so its count covers the whole pass.
 */
#include "platform/json/JsonReader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace Engine::Json {

void Reading::Warn(std::string_view path, std::string_view problem, std::string_view outcome) {
    // Counted before the quiet test, so a quiet reading still tells its caller how many problems
    // there were.
    ++_warnings;
    if (_quiet) return;
    std::string line = _subject;
    if (!path.empty()) line += " key '" + std::string(path) + "'";
    line += " " + std::string(problem);
    if (!outcome.empty()) line += "; " + std::string(outcome);
    Log::Warning(line);
}

void Reading::WrongType(std::string_view path, Value v, std::string_view expected, std::string_view outcome) {
    Warn(path, "has the wrong type (" + std::string(v.KindName()) + " where " + std::string(expected) + " is expected)", outcome);
}

std::string ObjectReader::PathOf(std::string_view key) const { return _path.empty() ? std::string(key) : _path + "." + std::string(key); }

void ObjectReader::Reject(std::string_view why) {
    // The first reason is the one reported. ReadValue sees the flag after ReadJson returns and
    // discards its copy of the record.
    if (_rejected) return;
    _rejected = true;
    _reading.Warn(_path, why, "skipped");
}

void ObjectReader::WrongType(std::string_view key, Value v, std::string_view expected) {
    _reading.WrongType(PathOf(key), v, expected);
}

// Call this after the fields have been read, since a key is known once it was asked for. Has()
// does not count as asking, and nested objects keep their own list.
void ObjectReader::WarnUnknownMembers() {
    for (const auto& [key, v] : _object.Members())
        if (std::find(_asked.begin(), _asked.end(), key) == _asked.end()) Warn(key, "is unknown");
}

bool ObjectReader::ReadEnum(std::string_view key, const std::vector<std::pair<std::string_view, int64_t>>& names, int64_t& out) {
    Value v = Ask(key);
    if (v.IsMissing()) return false;
    std::string expected;
    for (const auto& [name, number] : names) expected += (expected.empty() ? "" : ", ") + std::string(name);
    if (auto text = v.Text()) {
        for (const auto& [name, number] : names)
            if (name == *text) {
                out = number;
                return true;
            }
        Warn(key, "has an unknown value '" + std::string(*text) + "' (expected one of " + expected + ")");
        return false;
    }
    // Int64 also takes 1.0 as 1. A fraction such as 1.5 gives nullopt and ends in the wrong-type
    // warning below.
    if (auto n = v.Int64()) {
        for (const auto& [name, number] : names)
            if (number == *n) {
                out = number;
                return true;
            }
        Warn(key, "has an unknown value " + v.NumberText() + " (expected one of " + expected + ")");
        return false;
    }
    WrongType(key, v, "a name");
    return false;
}

namespace detail {

std::string ElementPath(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

bool ReadBool(Value v, bool& out, Reading& reading, const std::string& path, std::string_view outcome) {
    if (auto b = v.Boolean()) {
        out = *b;
        return true;
    }
    reading.WrongType(path, v, "true or false", outcome);
    return false;
}

bool ReadText(Value v, std::string& out, Reading& reading, const std::string& path, std::string_view outcome) {
    if (auto t = v.Text()) {
        out = std::string(*t);
        return true;
    }
    reading.WrongType(path, v, "a text", outcome);
    return false;
}

namespace {
// A number without a fraction (3 or 3.0, not 1.5); otherwise warned about.
bool WholeNumber(Value v, Reading& reading, const std::string& path, std::string_view outcome) {
    // The double serves just for the fraction test, so rounding of large integers does no harm:
    // the callers read the exact value again. A non-finite number is left to their range check.
    auto d = v.Number();
    if (!d) {
        reading.WrongType(path, v, "an integer", outcome);
        return false;
    }
    if (std::isfinite(*d) && *d != std::trunc(*d)) {
        reading.Warn(path, "is not a whole number (" + v.NumberText() + ")", outcome);
        return false;
    }
    return true;
}
}  // namespace

bool ReadSigned(Value v, int64_t min, int64_t max, int bits, int64_t& out, Reading& reading, const std::string& path, std::string_view outcome) {
    if (!WholeNumber(v, reading, path, outcome)) return false;
    auto n = v.Int64();
    // The value is known to be whole, so an empty result means it does not fit 64 bits. For a
    // 32-bit field, 4294967296 exceeds max 2147483647 and is refused.
    if (!n || *n < min || *n > max) {
        reading.Warn(path, "is out of range for a " + std::to_string(bits) + "-bit integer (" + v.NumberText() + ")", outcome);
        return false;
    }
    out = *n;
    return true;
}

bool ReadUnsigned(Value v, uint64_t max, int bits, uint64_t& out, Reading& reading, const std::string& path, std::string_view outcome) {
    if (!WholeNumber(v, reading, path, outcome)) return false;
    auto n = v.UInt64();
    // -1 is whole but has no UInt64 value, so it is reported as out of range.
    if (!n || *n > max) {
        reading.Warn(path, "is out of range for an unsigned " + std::to_string(bits) + "-bit integer (" + v.NumberText() + ")", outcome);
        return false;
    }
    out = *n;
    return true;
}

bool ReadFloating(Value v, double max, int bits, double& out, Reading& reading, const std::string& path, std::string_view outcome) {
    auto d = v.Number();
    if (!d) {
        reading.WrongType(path, v, "a number", outcome);
        return false;
    }
    // Tested before ReadValue casts to the field's type: 1e39 is beyond a float's maximum of about
    // 3.4e38. Rounding to the nearest float gives no warning.
    if (!std::isfinite(*d) || std::fabs(*d) > max) {
        reading.Warn(path, "is out of range for a " + std::to_string(bits) + "-bit number (" + v.NumberText() + ")", outcome);
        return false;
    }
    out = *d;
    return true;
}

}  // namespace detail

}  // namespace Engine::Json
