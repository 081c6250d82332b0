/*
 * Wraps POSIX writing and syncing so that callers get a plain yes or no.
 */
#include "engine/core/FileWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as refusal too; otherwise the loop could spin without
        // progress.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // Closing may overwrite errno, so the value from fsync is saved and put back for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

std::string SystemErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace engine
