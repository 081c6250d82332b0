#pragma once

#include <cstdint>

// Counts the program's allocations through operator new, so a benchmark can
// show that a path allocates nothing.
namespace bench {
std::uint64_t AllocationCount();
}
