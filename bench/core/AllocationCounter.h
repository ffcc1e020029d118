#pragma once
// Counts every heap allocation of the process (the global operator new is replaced).
#include <cstdint>

namespace Bench {
uint64_t AllocationCount();
}
