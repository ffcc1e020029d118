#pragma once
// One analytics record as one line of JSON, written straight into a text buffer: the writer
// thread of the analytics log keeps up with a million records a second this way. The text is
// what the JSON library wrote before, byte for byte: keys in the documented order, numbers
// through the library's own digit generation, NaN and infinities as null, control characters
// escaped, and invalid UTF-8 replaced by U+FFFD.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdk/common/AnalyticsLog.h"

namespace Engine::Sdk::RecordJson {

// Appends {"time":...,"service":...,"name":...,"params":{...}} (no line break).
void Append(std::string& out, double time, std::string_view service, std::string_view name, const std::vector<RecordField>& params);

// The pieces, for tests.
void AppendString(std::string& out, std::string_view text);
void AppendDouble(std::string& out, double value);

}  // namespace Engine::Sdk::RecordJson
