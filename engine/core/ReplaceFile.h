#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes the bytes to `target` + `partialSuffix` next to it, then renames that
// over the target, so the target holds either its old bytes or all of the new
// ones: a write that fails (a full disk) leaves the old file as it was and no
// partial file behind. A leftover partial file is removed first and the new one
// is created afresh, never followed through a link. Empty on success, else the
// problem, naming the file.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string_view partialSuffix);

}  // namespace engine
