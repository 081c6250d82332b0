/*
 * Keeps typed settings in memory and saves them as a journal of checksummed records behind an
 * 8-byte magic. Setters and deletes change values_ at once and add the same change to pending_;
 * Flush appends pending_ as one record, so the changes in it load together or not at all. Open
 * takes a lock, replays the journal into values_ and has Rewrite replace the file with a single
 * record of the current values. Without an open file the store still works in memory, but nothing
 * is saved.
 */
#include "engine/SettingsStore.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "engine/FileWrite.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic = {'R', 'G', 'S', 'T', 'O', 'R', 'E', '1'};
constexpr std::size_t kRecordHeader = 8;  // payload length, then its CRC-32
// The journal is rewritten once it is this large and mostly superseded changes.
constexpr std::uint64_t kRewriteThreshold = 1u << 20;

// Table-driven CRC-32 with the reflected polynomial. Empty input gives 0, so the record of a store
// with no values has length 0 and checksum 0.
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

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Seven bits per byte, low group first, with the top bit set while more follow: 300 becomes AC 02.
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

// Cursor that does not read past end. A failure sticks: Fail clears ok and moves at to end, so
// callers can read several fields and test ok once.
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
        // The length is checked against the bytes left before the string is built, so a bad length
        // cannot cause a huge allocation.
        if (!ok || static_cast<std::uint64_t>(end - at) < n) return Fail(), std::string();
        std::string s(reinterpret_cast<const char*>(at), static_cast<std::size_t>(n));
        at += n;
        return s;
    }
    std::uint32_t Fail() {
        ok = false;
        at = end;
        return 0;
    }
};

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

// Rewrite works from values_, so it can still save changes that the Flush before it could not
// append. The lock goes last, after the settings file is closed, so another copy cannot open it
// too early.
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
    fs::create_directories(folder, ec);
    lockFd_ = ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        openError_ = "cannot use the folder " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    // The kernel drops a flock when the process ends, so a leftover lock file does not block the
    // next start. The lock has a file of its own because Rewrite renames a new file over the
    // settings file.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        openError_ = "another copy of the game is using the saved settings in " + folder.string();
        ::close(lockFd_);
        lockFd_ = -1;
        return;
    }

    // Set once the lock is held: while file_ is empty Rewrite refuses, so a store that did not get
    // the lock cannot write.
    file_ = folder / kFileName;
    if (fs::exists(file_, ec)) {
        std::ifstream in(file_, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            MoveAside("it cannot be read");
        } else if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
            MoveAside("it is not a settings file");
        } else {
            std::size_t goodEnd = kMagic.size();
            if (!Replay(bytes, goodEnd)) {
                // A damaged record in the middle: keep what came before, and the whole file aside.
                values_.clear();
                std::size_t ignored = kMagic.size();
                std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(goodEnd));
                MoveAside("part of it is damaged");
                Replay(prefix, ignored);
            }
        }
    }
    // Also creates the file on a first start. After a replay it drops a torn tail, merges the
    // journal into one record and opens fd_ for later appends.
    if (!Rewrite()) openError_ = "cannot write the saved settings in " + file_.string() + ": " + std::strerror(errno);
}

// Applies the records in order; the caller has checked the magic. Returns false on a bad checksum
// or payload, with goodEnd left just after the last good record.
bool SettingsStore::Replay(const std::vector<std::uint8_t>& bytes, std::size_t& goodEnd) {
    std::size_t at = kMagic.size();
    while (bytes.size() - at >= kRecordHeader) {
        Reader header{bytes.data() + at, bytes.data() + bytes.size()};
        const std::uint32_t length = header.U32();
        const std::uint32_t crc = header.U32();
        if (bytes.size() - at - kRecordHeader < length) return true;  // torn by a kill mid-write
        const std::uint8_t* payload = bytes.data() + at + kRecordHeader;
        if (Crc32(payload, length) != crc) return false;

        Reader r{payload, payload + length};
        // Changes go to a copy, so a record that fails half-way leaves values_ as the record
        // before it did.
        std::map<std::string, Value, std::less<>> next = values_;
        while (r.ok && r.at < r.end) {
            const auto op = static_cast<Op>(*r.at++);
            if (op == Op::DeleteAll) {
                next.clear();
                continue;
            }
            // If Text fails the switch still runs with an empty key, but ok is then false and next
            // is thrown away below.
            std::string key = r.Text();
            switch (op) {
                case Op::SetInt: next[key] = static_cast<int>(r.U32()); break;
                case Op::SetFloat: {
                    const std::uint32_t bits = r.U32();
                    float f;
                    std::memcpy(&f, &bits, sizeof f);
                    next[key] = f;
                    break;
                }
                case Op::SetString: next[key] = r.Text(); break;
                case Op::Delete: next.erase(key); break;
                default: r.Fail();
            }
        }
        if (!r.ok) return false;
        values_ = std::move(next);
        at += kRecordHeader + length;
        goodEnd = at;
    }
    return true;
}

void SettingsStore::MoveAside(const std::string& why) {
    fs::path target = file_;
    target += ".unreadable-" + Timestamp();
    // Two moves within one second would share a name, so the later one gets -2, then -3 and so on.
    for (int n = 2; fs::exists(target); ++n) {
        target = file_;
        target += ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) fs::copy_file(file_, target, ec);
    movedAside_ = target;
    Log::Warning("the saved settings in ", file_.string(), " could not be read (", why, "); the file was moved to ",
                 target.string(), " and the game starts with fresh settings");
}

// Writes a side file, syncs it, then renames it over the settings file, so a failure before the
// rename leaves the old file as it was.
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
        // Record appends to pending_, which may hold unsaved changes, so it serves as scratch
        // space: the new bytes are copied out and pending_ is cut back to its old size.
        const std::size_t before = pending_.size();
        Record(op, key, &value);
        payload.insert(payload.end(), pending_.begin() + static_cast<std::ptrdiff_t>(before), pending_.end());
        pending_.resize(before);
    }

    fs::path temp = file_;
    temp += ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    PutU32(bytes, static_cast<std::uint32_t>(payload.size()));
    PutU32(bytes, Crc32(payload.data(), payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) return false;

    // The old descriptor still refers to the replaced file, and appends through it would be lost,
    // so the new file is opened by name.
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    journalBytes_ = liveBytes_ = bytes.size();
    return fd_ >= 0;
}

// Writes the op, the key, then the value; DeleteAll has no key and Delete no value. Replay must
// read the same layout. A float is stored as its bits, so it comes back exactly.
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

// A value stored with another type counts as absent: after SetFloat on a key, GetInt returns the
// fallback, though HasKey is true.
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
    if (it == values_.end()) return;
    values_.erase(it);
    Record(Op::Delete, key, nullptr);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Unsaved changes are overtaken by the delete, so they need not be written.
    pending_.clear();
    Record(Op::DeleteAll, {}, nullptr);
}

void SettingsStore::Flush() {
    if (pending_.empty()) return;
    // With no file to write to, the changes are dropped so that pending_ does not keep growing;
    // values_ still has them.
    if (fd_ < 0) {
        pending_.clear();
        return;
    }
    if (!AppendRecord(pending_)) {
        Log::Error("cannot save the settings to ", file_.string(), ": ", std::strerror(errno));
        return;  // kept pending: the next flush tries again
    }
    pending_.clear();
    // liveBytes_ is the file size after the last rewrite. At 100 KiB the 1 MiB threshold decides;
    // at 300 KiB the journal must pass 1200 KiB.
    if (journalBytes_ > kRewriteThreshold && journalBytes_ > 4 * liveBytes_) Rewrite();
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
    // Raised after a full write, so it stays the length of the intact journal, which is where
    // ftruncate cuts. As fd_ is in append mode, the next record then lands at that point.
    journalBytes_ += record.size();
    return true;
}

}  // namespace engine
