#pragma once

#include <cstdint>
#include <optional>

namespace railguard {

// The process's resident memory in bytes (what the system keeps in RAM for
// it), or empty where it cannot be read.
std::optional<std::uint64_t> ResidentBytes();

}  // namespace railguard
