/*
 * Writes the new bytes to a sibling file, syncs and closes it, then renames it over the target.
 * The sync must come before the rename, or a crash could leave the target's name on data that
 * never reached the disk.
 */
#include "engine/core/ReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/FileWrite.h"

namespace engine {

std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string_view partialSuffix) {
    std::filesystem::path partial = target;
    partial += std::string(partialSuffix);
    if (::unlink(partial.c_str()) != 0 && errno != ENOENT) {
        return "cannot remove " + partial.string() + ": " + SystemErrorText(errno);
    }
    // O_EXCL makes this fail if something has taken the name again since the unlink.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + partial.string() + ": " + SystemErrorText(errno);
    bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now, because the close and unlink calls below may overwrite errno.
    int error = errno;
    // Closing can report a late write error, which counts as a failure; an earlier error is kept
    // in preference.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(partial.c_str());
        return "cannot write " + partial.string() + ": " + SystemErrorText(error);
    }
    if (::rename(partial.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(partial.c_str());
        return "cannot replace " + target.string() + ": " + SystemErrorText(error);
    }
    // Makes the rename itself durable; a failure here loses nothing already written.
    SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return {};
}

}  // namespace engine
