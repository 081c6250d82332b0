/*
 * Holds settings in a map and saves them in a journal file: a fixed header, then records that each
 * carry a length, a checksum and a batch of changes. Opening takes a lock, replays the journal
 * into the map and rewrites it as a single record. Setters and deletes change the map at once and
 * queue the encoded change in pending_; Flush appends the queue as one record, and Sync also
 * forces it onto the disk. When the store could not be opened, the map still works but nothing is
 * saved.
 */
#include "engine/runtime/SettingsStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <span>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A store file that does not begin with these bytes is moved aside rather than read.
constexpr std::array<char, 8> kMagic = {'R', 'G', 'S', 'T', 'O', 'R', 'E', '1'};
constexpr std::size_t kRecordHeader = 8;  // payload length, then its CRC-32
// The journal is rewritten once it is this large and mostly superseded changes.
constexpr std::uint64_t kRewriteThreshold = 1u << 20;
// The journal is read through a window this large; a larger record is read whole.
constexpr std::size_t kReadWindow = 64 * 1024;
// Looking for intact records past damage hashes at most the file's size plus
// this much, so a hostile file cannot make the start quadratic.
constexpr std::uint64_t kSearchAllowance = 1u << 20;

// Table-driven CRC-32 with the common reflected polynomial; the table is built on the first call.
// Empty input gives 0, so eight zero bytes look like a valid record of length zero.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) { return Crc32(bytes.data(), bytes.size()); }

// Reads the low byte first whatever the machine's own byte order: 01 02 00 00 is 513. PutU32
// writes the same layout.
std::uint32_t U32At(const std::uint8_t* at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return v;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Seven bits per byte, lowest first, with the high bit set on all but the last byte: 300 becomes
// AC 02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    PutVarint(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// A bounds-checked cursor over one payload. A failure sticks: it clears ok and moves to the end,
// so a caller can make several reads and check ok once afterwards.
struct Reader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool ok = true;

    std::uint32_t U32() {
        if (end - at < 4) return Fail();
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
        at += 4;
        return v;
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        // Ten bytes at most, at shifts 0 to 63; a number that still continues after that is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at == end) return Fail();
            const std::uint8_t b = *at++;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    std::string Text() {
        const std::uint64_t n = Varint();
        // The length is compared with the bytes left before the string is built, so a corrupt
        // length cannot cause a huge allocation or a read past the end.
        if (!ok || static_cast<std::uint64_t>(end - at) < n) return Fail(), std::string();
        std::string s(reinterpret_cast<const char*>(at), static_cast<std::size_t>(n));
        at += n;
        return s;
    }
    // Returns 0 so that the number readers can return the failure directly.
    std::uint32_t Fail() {
        ok = false;
        at = end;
        return 0;
    }
};

// Reads a store file in bounded pieces, never past its end.
class JournalFile {
public:
    // The descriptor stays the caller's to close, and the size is the one measured when the file
    // was opened.
    JournalFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    std::uint64_t size() const { return size_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The `n` bytes at `at`, valid until the next call; empty, and failed(), when they cannot be read.
    std::span<const std::uint8_t> Read(std::uint64_t at, std::size_t n) {
        // Compared by subtraction, because at + n could wrap around for a large offset.
        if (failed() || at > size_ || n > size_ - at) return Fail("it is shorter than it claims");
        if (at < windowAt_ || at + n > windowAt_ + window_.size()) {
            // Loads at least a full window to serve the following small reads, but stops at the
            // file's end: in a file of 100000 bytes, asking for 8 at 70000 loads 30000.
            window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::max(n, kReadWindow), size_ - at)));
            windowAt_ = at;
            for (std::size_t got = 0; got < window_.size();) {
                const ssize_t r =
                    ::pread(fd_, window_.data() + got, window_.size() - got, static_cast<off_t>(at + got));
                if (r < 0 && errno == EINTR) continue;
                if (r < 0) return Fail(std::strerror(errno));
                // The file has shrunk since its size was measured; without this the loop would
                // never end.
                if (r == 0) return Fail("it ended early");
                got += static_cast<std::size_t>(r);
            }
        }
        return {window_.data() + (at - windowAt_), n};
    }

private:
    std::span<const std::uint8_t> Fail(std::string why) {
        // The first error is kept, and from then on every Read fails at once.
        if (!failed()) error_ = std::move(why);
        window_.clear();
        return {};
    }

    int fd_;
    std::uint64_t size_;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowAt_ = 0;
    std::string error_;
};

bool HasHeader(JournalFile& file) {
    if (file.size() < kMagic.size()) return false;
    const auto header = file.Read(0, kMagic.size());
    // The failure check must come first, since a failed Read returns an empty span that cannot be
    // compared.
    return !file.failed() && std::equal(kMagic.begin(), kMagic.end(), header.begin());
}

// GaveUp covers both a read error and a used-up allowance; the caller tells them apart by
// file.failed().
struct SearchResult {
    enum { Found, NoneLeft, GaveUp } outcome;
    std::uint64_t at;  // the record found, or where the search ended
};

// The next offset from `from` where a whole record with a matching checksum fits the file.
// Zero-length records are passed over: zeroed bytes would read as a run of them.
SearchResult FindIntactRecord(JournalFile& file, std::uint64_t from, std::uint64_t& allowance) {
    // Steps one byte at a time, because a damaged length says nothing about where the next record
    // starts. At least one payload byte must follow the header.
    for (std::uint64_t at = from; file.size() - at > kRecordHeader; ++at) {
        const auto header = file.Read(at, kRecordHeader);
        if (file.failed()) return {SearchResult::GaveUp, at};
        // Both numbers are copied out before the payload is read, since that read can replace the
        // window the header points into.
        const std::uint32_t length = U32At(header.data());
        const std::uint32_t crc = U32At(header.data() + 4);
        if (length == 0 || length > file.size() - at - kRecordHeader) continue;
        if (length > allowance) return {SearchResult::GaveUp, at};
        // The allowance is shared by all searches of one journal, so many damaged places together
        // cannot exceed it.
        allowance -= length;
        const auto payload = file.Read(at + kRecordHeader, length);
        if (file.failed()) return {SearchResult::GaveUp, at};
        if (Crc32(payload) == crc) return {SearchResult::Found, at};
    }
    return {SearchResult::NoneLeft, file.size()};
}

// What reading a journal found damaged. A torn last record is not damage.
struct JournalDamage {
    std::string first;  // what was wrong first, and where; empty when nothing was
    std::uint64_t places = 0;
    std::uint64_t skippedBytes = 0;
    std::string stopped;  // why the rest of the file could not be searched, if it could not

    // Only the first problem keeps its description; later ones add to the counts.
    void Note(std::string what, std::uint64_t bytes) {
        if (first.empty()) first = std::move(what);
        ++places;
        skippedBytes += bytes;
    }
};

std::string RecordAt(std::uint64_t at) { return "the record at byte " + std::to_string(at); }

// Hands every intact record to `apply` in order, skipping damaged bytes. `apply`
// returns false for a record whose changes cannot be read.
template <class Apply>
JournalDamage ReadJournal(JournalFile& file, Apply apply) {
    JournalDamage damage;
    const auto readingFailed = [&file](std::uint64_t at) {
        return "reading it failed at byte " + std::to_string(at) + ": " + file.error();
    };
    std::uint64_t allowance = file.size() + kSearchAllowance;
    std::uint64_t at = kMagic.size();
    // The header check has already shown that the file holds the magic bytes, so this subtraction
    // cannot wrap.
    while (file.size() - at >= kRecordHeader) {
        const auto header = file.Read(at, kRecordHeader);
        if (file.failed()) {
            damage.Note(readingFailed(at), file.size() - at);
            break;
        }
        const std::uint32_t length = U32At(header.data());
        const std::uint32_t crc = U32At(header.data() + 4);
        // Computed in 64 bits, so even the largest 32-bit length cannot wrap.
        const std::uint64_t end = at + kRecordHeader + length;
        const bool runsPastEnd = end > file.size();
        if (!runsPastEnd) {
            const auto payload = file.Read(at + kRecordHeader, length);
            if (file.failed()) {
                damage.Note(readingFailed(at), file.size() - at);
                break;
            }
            if (Crc32(payload) == crc) {
                // The checksum matched, so the record's end is known and reading goes on right
                // behind it, even though its changes are lost.
                if (!apply(payload)) damage.Note(RecordAt(at) + " holds changes that cannot be read", end - at);
                at = end;
                continue;
            }
        }
        const SearchResult next = FindIntactRecord(file, at + 1, allowance);
        // An append that was cut short has nothing intact behind it and is dropped without a note.
        // If an intact record does follow, the length itself must be damaged, and that is
        // reported.
        if (runsPastEnd && next.outcome == SearchResult::NoneLeft) break;  // torn by a kill mid-write
        // With a bad record at byte 8 and the next intact one at byte 40, 32 bytes are noted as
        // skipped and reading resumes at 40.
        const std::uint64_t resumeAt = next.outcome == SearchResult::Found ? next.at : file.size();
        damage.Note(RecordAt(at) + (runsPastEnd ? " runs past the end of the file" : " fails its checksum"),
                    resumeAt - at);
        if (next.outcome == SearchResult::GaveUp) {
            damage.stopped = file.failed() ? readingFailed(next.at)
                                           : "the search for intact records stopped at byte " + std::to_string(next.at);
        }
        if (next.outcome != SearchResult::Found) break;
        at = resumeAt;
    }
    return damage;  // fewer bytes left than a record header: torn, dropped quietly
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const fs::path& folder) { Open(folder); }

// Flushing first puts queued changes into the journal even if the rewrite then fails. The lock is
// released last, so another copy of the game cannot open the store while it is still being
// written.
SettingsStore::~SettingsStore() {
    if (fd_ >= 0) {
        Flush();
        Rewrite();
        ::close(fd_);
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SettingsStore::Open(const fs::path& folder) {
    std::error_code ec;
    // The error is not checked here because a missing folder makes the next open fail, and that
    // one reports the reason.
    fs::create_directories(folder, ec);
    lockFd_ = ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        openError_ = "cannot use the folder " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    // Held until the store is destroyed. It sits on a file of its own because Rewrite replaces the
    // store file, and a lock on that would stay with the old one. A second copy gives up instead
    // of waiting.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        openError_ = "another copy of the game is using the saved settings in " + folder.string();
        ::close(lockFd_);
        lockFd_ = -1;
        return;
    }

    file_ = folder / kFileName;
    if (!Load()) {
        // Load may have applied some records before it failed. The file on disk stays as it was,
        // since Rewrite is not reached.
        values_.clear();
        return;
    }
    // Drops superseded changes and any torn tail, so later appends start right after a whole
    // record. It also opens the descriptor that Flush writes to.
    if (!Rewrite()) openError_ = "cannot write the saved settings in " + file_.string() + ": " + std::strerror(errno);
}

// Reads the store file, if there is one; false (with openError_ set) when the store must not open.
bool SettingsStore::Load() {
    // Non-blocking, so a FIFO in the file's place cannot hang the start.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;  // a first start
        // Saved now, because the stat call below may change errno.
        const std::string reason = std::strerror(errno);
        struct stat info {};
        if (::stat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return MoveAside(NotAFile(info.st_mode) + ", not a file");
        }
        return MoveAside("it cannot be opened: " + reason);
    }
    struct stat info {};
    // Examines the open descriptor rather than the path, so what is checked is also what gets
    // read.
    const bool examined = ::fstat(fd, &info) == 0;
    if (!examined || !S_ISREG(info.st_mode)) {
        const std::string why = examined ? NotAFile(info.st_mode) + ", not a file"
                                         : std::string("it cannot be examined: ") + std::strerror(errno);
        ::close(fd);
        return MoveAside(why);
    }

    JournalFile file(fd, static_cast<std::uint64_t>(info.st_size));
    if (!HasHeader(file)) {
        const std::string why = file.failed() ? "it cannot be read: " + file.error() : "it is not a settings file";
        ::close(fd);
        return MoveAside(why);
    }
    const JournalDamage damage =
        ReadJournal(file, [this](auto payload) { return ApplyRecord(payload.data(), payload.size()); });
    ::close(fd);
    // A torn last record leaves this at zero: no copy is kept, and the rewrite in Open drops the
    // tail.
    if (damage.places == 0) return true;

    std::string what = damage.first;
    // The first place is already described, so three places read as "and 2 more".
    if (damage.places > 1) what += ", and " + std::to_string(damage.places - 1) + " more damaged places";
    if (!damage.stopped.empty()) what += "; " + damage.stopped;
    return KeepDamagedCopy(what + "; " + std::to_string(damage.skippedBytes) + " damaged bytes were skipped");
}

// Decodes what Record encoded. The changes lie back to back without a count, so reading continues
// until the payload is used up.
bool SettingsStore::ApplyRecord(const std::uint8_t* payload, std::size_t size) {
    struct Change {
        Op op;
        std::string key;
        Value value;
    };
    // Read every change before applying any: a record is applied whole or not at all.
    std::vector<Change> changes;
    Reader r{payload, payload + size};
    while (r.ok && r.at < r.end) {
        Change& change = changes.emplace_back(Change{static_cast<Op>(*r.at++), {}, {}});
        // This change carries neither key nor value.
        if (change.op == Op::DeleteAll) continue;
        change.key = r.Text();
        switch (change.op) {
            case Op::SetInt: change.value = static_cast<int>(r.U32()); break;
            case Op::SetFloat: {
                const std::uint32_t bits = r.U32();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                change.value = f;
                break;
            }
            case Op::SetString: change.value = r.Text(); break;
            case Op::Delete: break;
            // An unknown operation has an unknown size, so nothing after it could be found; the
            // whole record is refused.
            default: r.Fail();
        }
    }
    if (!r.ok) return false;

    // Applied in the order they were made, so the last change to a key wins.
    for (Change& change : changes) {
        switch (change.op) {
            case Op::DeleteAll: values_.clear(); break;
            case Op::Delete: values_.erase(change.key); break;
            default: values_.insert_or_assign(std::move(change.key), std::move(change.value));
        }
    }
    return true;
}

// A free name next to the store file, for keeping an unreadable one.
fs::path SettingsStore::AsideName() const {
    const std::string stem = file_.string() + ".unreadable-" + Timestamp();
    fs::path target = stem;
    struct stat info {};
    // Uses lstat so that a dangling link also counts as a taken name. The names tried are the
    // stem, then the stem with -2, -3 and so on.
    for (int n = 2; ::lstat(target.c_str(), &info) == 0; ++n) target = stem + "-" + std::to_string(n);
    return target;
}

// For a store file that cannot be used at all: it is renamed out of the way, so the store starts empty.
bool SettingsStore::MoveAside(const std::string& why) {
    const fs::path target = AsideName();
    if (::rename(file_.c_str(), target.c_str()) != 0) {
        openError_ = "the saved settings in " + file_.string() + " cannot be read (" + why +
                     ") and cannot be moved out of the way to " + target.string() + ": " + std::strerror(errno);
        return false;
    }
    movedAside_ = target;
    Log::Warning("the saved settings in ", file_.string(), " could not be read (", why, "); it was moved to ",
                 target.string(), " and the game starts with fresh settings");
    // Nothing has been loaded at this point, so Open goes on with an empty map and its rewrite
    // creates a new file under the old name.
    return true;
}

// For a damaged journal: a copy is kept before the rewrite replaces it, and the original stays until then.
// The copy is a second link to the file where the file system allows it, so even a huge file costs nothing.
bool SettingsStore::KeepDamagedCopy(const std::string& what) {
    const fs::path target = AsideName();
    std::error_code ec;
    // A second link is enough because Rewrite renames a new file into place and never writes into
    // this one. If the path is a symbolic link, the file behind it is linked, not the link itself.
    const bool linked = ::linkat(AT_FDCWD, file_.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (!linked && !fs::copy_file(file_, target, ec)) {
        // A separate code, so that removing a partial copy does not overwrite the reason reported
        // below.
        std::error_code ignored;
        fs::remove(target, ignored);
        openError_ = "the saved settings in " + file_.string() + " are damaged (" + what +
                     ") and no copy of them can be kept at " + target.string() + ": " + ec.message();
        return false;
    }
    movedAside_ = target;
    Log::Warning("the saved settings in ", file_.string(), " are damaged (", what,
                 "); every intact change was kept, and a copy of the damaged file is at ", target.string());
    return true;
}

// Writes the whole map as one record to a temporary file and renames it over the journal, so an
// interruption leaves either the old file or the new one in place. On failure errno holds the
// reason.
bool SettingsStore::Rewrite() {
    if (file_.empty()) return false;
    std::vector<std::uint8_t> payload;
    for (const auto& [key, value] : values_) {
        const auto op = std::visit(
            [](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) return Op::SetInt;
                if constexpr (std::is_same_v<T, float>) return Op::SetFloat;
                return Op::SetString;
            },
            value);
        // Borrows Record for the encoding: each change is added to the end of pending_, copied out
        // and cut off again, which leaves the queued changes untouched.
        const std::size_t before = pending_.size();
        Record(op, key, &value);
        payload.insert(payload.end(), pending_.begin() + static_cast<std::ptrdiff_t>(before), pending_.end());
        pending_.resize(before);
    }

    fs::path temp = file_;
    temp += ".new";
    // Made fresh: whatever was left at that name (a link to somewhere else, too) is removed, never written through.
    std::error_code ec;
    fs::remove(temp, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    // An empty map still gets a record, of length zero, which makes a file of 16 bytes.
    PutU32(bytes, static_cast<std::uint32_t>(payload.size()));
    PutU32(bytes, Crc32(payload.data(), payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // store's name on an incomplete file.
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Kept because close and unlink may change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(temp.c_str());
        errno = error;  // for the caller's message
        return false;
    }

    // The old descriptor still refers to the replaced file, and appends through it would be lost.
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    // liveBytes_ stays at this size until the next rewrite, so Flush can tell how far the journal
    // has outgrown it.
    journalBytes_ = liveBytes_ = bytes.size();
    // The contents are on the disk already; the new name is, after the folder's next sync.
    folderSynced_ = false;
    return fd_ >= 0;
}

// Adds one change to pending_: the operation, the key, then the value if there is one. The
// operation is the only mark of the value's type, so the two must agree. Setting "a" to the
// integer 5 takes 7 bytes: one for the operation, 01 61 for the key and 05 00 00 00.
void SettingsStore::Record(Op op, std::string_view key, const Value* value) {
    pending_.push_back(static_cast<std::uint8_t>(op));
    if (op == Op::DeleteAll) return;
    PutText(pending_, key);
    if (!value) return;
    if (const int* i = std::get_if<int>(value)) {
        PutU32(pending_, static_cast<std::uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(value)) {
        std::uint32_t bits;
        std::memcpy(&bits, f, sizeof bits);
        PutU32(pending_, bits);
    } else {
        PutText(pending_, std::get<std::string>(*value));
    }
}

// A value stored under another type is not converted: after SetFloat on a key, GetInt returns the
// fallback. The other getters work the same way.
int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Getters see the new value at once, but it reaches the file only with the next Flush. Setting an
// unchanged value is queued as well.
void SettingsStore::SetInt(std::string_view key, int value) {
    const Value& stored = values_.insert_or_assign(std::string(key), value).first->second;
    Record(Op::SetInt, key, &stored);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    const Value& stored = values_.insert_or_assign(std::string(key), value).first->second;
    Record(Op::SetFloat, key, &stored);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    const Value& stored = values_.insert_or_assign(std::string(key), std::string(value)).first->second;
    Record(Op::SetString, key, &stored);
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting a missing key queues nothing, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    Record(Op::Delete, key, nullptr);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Changes still queued would be undone by the delete-all on replay, so they need not be
    // written.
    pending_.clear();
    Record(Op::DeleteAll, {}, nullptr);
}

void SettingsStore::Flush() {
    if (pending_.empty()) return;
    // Without an open journal the queue has nowhere to go; dropping it keeps it from growing,
    // while the map keeps the values.
    if (fd_ < 0) {
        pending_.clear();
        return;
    }
    // All changes since the last flush share one record, so a later load sees either all of them
    // or none.
    if (!AppendRecord(pending_)) {
        SaveFailed("cannot save the settings to " + file_.string() + ": " + std::strerror(errno));
        return;  // kept pending: the next flush tries again
    }
    pending_.clear();
    saveError_.clear();
    // The bytes may still be only in the system's cache; Sync moves them to the disk.
    synced_ = false;
    // Both limits must be passed: with 100 KB live the journal grows to 1 MiB first, with 500 KB
    // live to 2000 KB. If the rewrite fails before its rename, the current journal stays in use.
    if (journalBytes_ > kRewriteThreshold && journalBytes_ > 4 * liveBytes_) Rewrite();
}

bool SettingsStore::Sync() {
    Flush();
    // Anything still pending after Flush means that the append failed.
    if (fd_ < 0 || !pending_.empty()) return false;
    if (synced_ && folderSynced_) return true;
    if (!synced_) {
        if (::fdatasync(fd_) != 0) {
            SaveFailed("cannot make sure the saved settings in " + file_.string() +
                       " are on the disk: " + std::strerror(errno));
            return false;
        }
        synced_ = true;
    }
    // A rename lasts through a power loss only once the folder holding the name is synced too.
    if (!folderSynced_) {
        if (!SyncFolder(file_.parent_path())) {
            SaveFailed("cannot make sure the folder of the saved settings, " + file_.parent_path().string() +
                       ", is on the disk: " + std::strerror(errno));
            return false;
        }
        folderSynced_ = true;
    }
    // Counts only the calls that had something to sync.
    ++syncs_;
    saveError_.clear();
    return true;
}

// Said once for a run of failures, not at every retry.
void SettingsStore::SaveFailed(std::string why) {
    // Compares the text, so a different problem is logged at once. A successful flush clears it,
    // and the same problem is then logged again if it returns.
    if (why != saveError_) Log::Error(why);
    saveError_ = std::move(why);
}

bool SettingsStore::AppendRecord(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> record;
    record.reserve(kRecordHeader + payload.size());
    PutU32(record, static_cast<std::uint32_t>(payload.size()));
    PutU32(record, Crc32(payload.data(), payload.size()));
    record.insert(record.end(), payload.begin(), payload.end());
    if (!WriteAll(fd_, record.data(), record.size())) {
        // Cut a half-written record off, so the journal stays readable.
        if (::ftruncate(fd_, static_cast<off_t>(journalBytes_)) != 0) Log::Error("cannot repair ", file_.string());
        return false;
    }
    // Must match the file's real length, because a later failed append cuts the file back to this
    // size.
    journalBytes_ += record.size();
    return true;
}

}  // namespace engine
