/*
 * Checks a content path by its text alone, without looking at the disk.
 */
#include "engine/core/ContentPath.h"

#include <filesystem>

namespace engine {

std::string ContentPathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "'" + std::string(path) + "' holds a NUL byte";
    const std::filesystem::path p{std::string(path)};
    if (p.has_root_path()) return "'" + std::string(path) + "' must be a path inside the content folder";
    // After normalizing, a/../b is just b and passes, while a/../../b keeps a leading .. and is
    // refused.
    for (const std::filesystem::path& part : p.lexically_normal()) {
        if (part == "..") return "'" + std::string(path) + "' leaves the content folder";
    }
    return {};
}

}  // namespace engine
