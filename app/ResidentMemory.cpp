#include "app/ResidentMemory.h"

#include <fstream>
#include <unistd.h>

namespace railguard {

std::optional<std::uint64_t> ResidentBytes() {
    // Pages: the whole size, then the resident part.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return resident * static_cast<std::uint64_t>(page);
}

}  // namespace railguard
