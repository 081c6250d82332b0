#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Files from outside (content, scripts, saves) are larger than this only when
// something is wrong with them.
inline constexpr std::size_t kMaxOutsideFileBytes = std::size_t{64} << 20;

enum class Links { Follow, Refuse };

// The bytes of a regular file. Anything else (a folder, a FIFO, a device, and
// with Links::Refuse a symbolic link) is refused without blocking, as is a file
// over `maxBytes`; `why` then says what is wrong ("it is a folder", ...).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::string& why,
                                           std::size_t maxBytes = kMaxOutsideFileBytes, Links links = Links::Follow);

// What a file of this mode (from stat) is when it is not a regular file:
// "it is a folder", "it is a FIFO", ...
std::string NotAFile(unsigned mode);

}  // namespace engine
