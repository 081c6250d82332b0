/*
 * Opens a file, checks its type and size, then reads it whole into memory. The checks use the open
 * descriptor rather than the path, so the file examined is the one read even if the path is
 * changed meanwhile. Each failure returns nullopt with the reason in `why`, which success leaves
 * untouched.
 */
#include "engine/core/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

// Looks only at the type bits, so a bare S_IFLNK works as well as a full st_mode.
std::string NotAFile(unsigned mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISLNK(mode)) return "it is a symbolic link";
    return "it is not a regular file";
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::string& why, std::size_t maxBytes,
                                           Links links) {
    // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // With O_NOFOLLOW, open reports a link in the last part of the path as ELOOP. Links among
        // the parent folders are still followed.
        if (errno == ELOOP && links == Links::Refuse) {
            why = NotAFile(S_IFLNK);
        } else {
            why = errno == ENOENT ? "there is no such file" : "cannot open it: " + ErrnoText(errno);
        }
        return std::nullopt;
    }
    // Closes the descriptor on every return from here on, early failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = "cannot look at it: " + ErrnoText(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = NotAFile(info.st_mode);
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        why = "it is more than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    };
    // Refuses an oversized file before reserving memory for it; a file of exactly maxBytes passes.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before it returned data, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot read it: " + ErrnoText(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked again for each chunk, since the file may have grown after fstat.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace engine
