/*
 * Defines the states a system's initialisation can be in, NONE being the one before any attempt.
 */
#pragma once
#include <cstdint>

namespace Quillfen {

enum class InitializationStatus : int32_t { NONE = 0, PASS = 1, FAIL = 2, PENDING = 3 };

const char* ToString(InitializationStatus status);

}  // namespace Quillfen
