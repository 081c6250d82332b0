#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Writes all `size` bytes to the open file, going on after interruptions and
// short writes; false when the system refuses.
bool WriteAll(int fd, const void* data, std::size_t size);

// Waits until the folder's entries (a file just made or renamed into it) are on
// the disk; false, with errno set, when the system refuses.
bool SyncFolder(const std::filesystem::path& folder);

// What the system calls an errno value ("No space left on device" ...).
std::string SystemErrorText(int error);

}  // namespace engine
