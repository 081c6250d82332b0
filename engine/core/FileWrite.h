#pragma once

#include <cstddef>

namespace engine {

// Writes all `size` bytes to the open file, going on after interruptions and
// short writes; false when the system refuses.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace engine
