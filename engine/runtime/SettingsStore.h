#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

// The stored settings: a persistent key-value store of ints, floats and texts.
//
// On disk it is one append-only journal: a header, then one checksummed record
// per flush holding every change since the previous flush. So:
//   - a flush is a single write(); once it returns, the values survive the
//     process being killed;
//   - a kill in the middle of a flush leaves at most a torn last record, which
//     the next start drops quietly: the file is always readable;
//   - a sync goes further: once it returns, the values survive a power cut
//     too. It waits for the disk, so it is kept for progress that matters;
//   - the journal is rewritten whole (to a new file renamed over the old one)
//     at open, when it has grown well past its live contents, and at close.
// A lock file keeps a second process off the same folder. A store file that
// cannot be read at all (not a settings file, a folder, a FIFO ...) is moved
// aside and the store starts empty. A damaged journal keeps every intact record
// and a copy of the damaged file is kept next to it. Either is logged once.
class SettingsStore : public EngineSystem {
public:
    using Value = std::variant<int, float, std::string>;

    static constexpr std::string_view kFileName = "settings.dat";
    static constexpr std::string_view kLockName = "settings.lock";

    // A store that lives only in memory.
    SettingsStore();
    // Opens (or creates) the store in `folder`; check openError() afterwards.
    explicit SettingsStore(const std::filesystem::path& folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Why the store could not be opened (another copy holds it, the folder is
    // not writable ...); empty when it is open or lives in memory.
    const std::string& openError() const { return openError_; }
    // Where an unreadable store file found at start was moved, or where a copy of
    // a damaged one was kept; empty otherwise.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    // Stored values of another type read as absent.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Makes every change so far survive a crash of the process.
    void Flush();
    // Flushes, then waits until every change so far is on the disk (the
    // journal's contents and its entry in the folder), so it survives a power
    // cut. False when the store lives in memory, or (logged) when the system
    // refuses.
    bool Sync();
    // Why the latest save or sync failed (a full disk ...), naming the file;
    // empty while they succeed. Changes that failed stay pending and the next
    // flush tries again; the file keeps what was saved before.
    const std::string& saveError() const { return saveError_; }
    // Times a sync waited for the disk since the store opened.
    std::uint64_t syncs() const { return syncs_; }

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    enum class Op : std::uint8_t { SetInt = 1, SetFloat = 2, SetString = 3, Delete = 4, DeleteAll = 5 };

    void Open(const std::filesystem::path& folder);
    bool Load();
    bool ApplyRecord(const std::uint8_t* payload, std::size_t size);
    bool MoveAside(const std::string& why);
    bool KeepDamagedCopy(const std::string& what);
    std::filesystem::path AsideName() const;
    bool Rewrite();
    void Record(Op op, std::string_view key, const Value* value);
    bool AppendRecord(const std::vector<std::uint8_t>& payload);
    void SaveFailed(std::string why);

    std::map<std::string, Value, std::less<>> values_;
    std::vector<std::uint8_t> pending_;
    std::filesystem::path file_;
    std::string openError_;
    std::filesystem::path movedAside_;
    std::string saveError_;
    int fd_ = -1;
    int lockFd_ = -1;
    std::uint64_t journalBytes_ = 0;
    std::uint64_t liveBytes_ = 0;
    std::uint64_t syncs_ = 0;
    bool synced_ = true;        // nothing written since the last sync
    bool folderSynced_ = true;  // the journal's current name is on the disk
};

}  // namespace engine
