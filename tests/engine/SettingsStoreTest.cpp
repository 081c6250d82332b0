/*
 * Exercises SettingsStore from typed gets and sets up to files that are torn, damaged, not files
 * at all or impossible to move. Changes collect in memory, a flush adds them to a journal in the
 * store's folder as one checksummed record, and reopening reads the records back; closing rewrites
 * the journal. The byte helpers know that layout, so tests can take a journal from an open store,
 * spoil chosen bytes and open the result. Two outcomes are kept apart throughout: a torn tail is
 * dropped without a word, while other damage leaves a copy aside and one warning. A folder admits
 * one open store at a time, so stores are closed by scope before the next one opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

using Bytes = std::vector<char>;

Bytes ReadBytes(const fs::path& file) {
    // Opening at the end makes tellg return the size. If the file cannot be opened, the size is
    // taken as 0, the calls below do nothing on the failed stream, and the result is empty.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    Bytes bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteBytes(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Lowest byte first. The step through unsigned char matters where char is signed: a byte of
    // 0xF0 would otherwise widen to 0xFFFFFFF0 and overwrite the higher bytes. Nothing checks the
    // range, so four bytes must exist from at onwards.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// The common reflected CRC-32, computed bit by bit without a table. It has to agree with the
// store's own checksum, because one case below gives an altered payload a matching sum and expects
// the store to get past that test to the parsing.
std::uint32_t Crc32(const char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// Where each record of a journal starts, found by walking their lengths.
std::vector<std::size_t> RecordStarts(const Bytes& journal) {
    std::vector<std::size_t> starts;
    // The file opens with 8 bytes of its own, and a record is a 4-byte length, a 4-byte checksum
    // and then the payload. A payload of 20 bytes at offset 8 puts the next record at 8 + 8 + 20 =
    // 36. The lengths are believed as they stand, so this is for undamaged journals.
    for (std::size_t at = 8; at + 8 <= journal.size(); at += 8 + U32At(journal, at)) starts.push_back(at);
    return starts;
}

// A store that blocks instead of returning would hang the whole run: end it instead.
class HangGuard {
public:
    // SIGALRM ends the process by default after 60 seconds. A process has a single alarm, and the
    // destructor cancels it; a copy of the guard would cancel it too early, so copying is ruled
    // out.
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests run side by side do not share one.
        // It is also cleared before use, since a run that was killed never reached TearDown.
        folder = fs::temp_directory_path() /
                 ("railguard-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The journal as a store that flushed "first" .. "fourth" one at a time left it, before closing:
    // the empty record written at open, then one record per flush.
    Bytes FourFlushes() {
        const fs::path source = folder / "source";
        Bytes journal;
        {
            SettingsStore store(source);
            for (const char* key : {"first", "second", "third", "fourth"}) {
                // The value is the length of the key: 5, 6, 5 and 6. Later checks can work it out
                // from the key alone.
                store.SetInt(key, static_cast<int>(std::strlen(key)));
                store.Flush();
            }
            // Read while the store is still open: closing would rewrite the journal and the
            // separate records would be gone.
            journal = ReadBytes(source / SettingsStore::kFileName);
        }
        fs::remove_all(source);
        return journal;
    }

    fs::path folder;
};

TEST_F(SettingsStoreTest, TypedValuesWithDefaultsAndDeletes) {
    SettingsStore store;
    EXPECT_EQ(store.GetInt("CurrentGameLevel", 1), 1);
    store.SetInt("CurrentGameLevel", 3);
    store.SetFloat("ResourceAmountCoins", 12.5f);
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("CurrentGameLevel", 1), 3);
    EXPECT_EQ(store.GetFloat("ResourceAmountCoins"), 12.5f);
    EXPECT_EQ(store.GetString("name"), "Ada");
    // The float is still stored; only the integer getter treats it as missing and returns the
    // caller's default.
    EXPECT_EQ(store.GetInt("ResourceAmountCoins", -1), -1) << "a value of another type reads as absent";
    EXPECT_TRUE(store.HasKey("name"));

    store.DeleteKey("name");
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("name"));
    store.DeleteAll();
    EXPECT_TRUE(store.values().empty());
}

TEST_F(SettingsStoreTest, FlushedValuesAreThereAfterReopeningAndDeletesStick) {
    {
        SettingsStore store(folder);
        ASSERT_TRUE(store.openError().empty()) << store.openError();
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Flush();
        // Clearing, setting and deleting are mixed within one flush, so the result is right only
        // if they are replayed in the order they were made: a, b and c are gone, f and s remain.
        store.DeleteAll();
        store.SetInt("c", 3);
        store.SetFloat("f", -0.5f);
        store.SetString("s", "x y");
        store.DeleteKey("c");
        store.Flush();
    }
    SettingsStore again(folder);
    EXPECT_FALSE(again.HasKey("a"));
    EXPECT_FALSE(again.HasKey("c"));
    EXPECT_EQ(again.GetFloat("f"), -0.5f);
    EXPECT_EQ(again.GetString("s"), "x y");
}

TEST_F(SettingsStoreTest, ASyncWritesWhatIsPendingAndWaitsOnlyWhenThereIsSomethingNew) {
    SettingsStore store(folder);
    ASSERT_TRUE(store.openError().empty()) << store.openError();
    store.SetInt("CurrentGameLevel", 2);
    EXPECT_TRUE(store.Sync());
    // syncs() counts actual waits for the disk. A Sync with nothing new succeeds without raising
    // it, and a change that was flushed but not yet synced does raise it.
    EXPECT_EQ(store.syncs(), 1u);
    EXPECT_EQ(testsupport::OnDisk(folder), (testsupport::StoredValues{{"CurrentGameLevel", 2}}))
        << "a sync flushes first";
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(store.syncs(), 1u) << "nothing new: no wait";
    store.SetInt("SoundOn", 0);
    store.Flush();
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(store.syncs(), 2u) << "a flushed change still has to reach the disk";

    SettingsStore memory;
    memory.SetInt("k", 1);
    EXPECT_FALSE(memory.Sync());
    // The first store still holds this folder, so this one is refused. Like the store without a
    // folder above, it cannot make anything durable and has to say so by returning false.
    SettingsStore refused(folder);
    refused.SetInt("k", 1);
    EXPECT_FALSE(refused.Sync());
    EXPECT_EQ(refused.syncs(), 0u);
}

TEST_F(SettingsStoreTest, AFullDiskIsSaidOnceKeepsTheChangesPendingAndTheFileAsItWas) {
    SettingsStore store(folder);
    ASSERT_TRUE(store.openError().empty()) << store.openError();
    store.SetInt("CurrentGameLevel", 2);
    store.Flush();
    const auto before = testsupport::OnDisk(folder);
    {
        const engine::LogCapture log;
        // The limit is the file's present size, so what is there can still be read but not one
        // byte can be added. It applies until the end of the block.
        const testsupport::FileSizeLimit full(fs::file_size(folder / SettingsStore::kFileName));
        for (int coins = 1; coins <= 3; ++coins) {
            store.SetInt("Coins", coins);
            store.Flush();
        }
        // This is the fourth attempt to fail, after the three flushes, and still only one error
        // may have been logged.
        EXPECT_FALSE(store.Sync());
        EXPECT_NE(store.saveError().find("settings.dat"), std::string::npos) << store.saveError();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "a run of failures is said once";
        EXPECT_EQ(testsupport::OnDisk(folder), before);
    }
    // No value is set in between: the flush has to write what the failed ones left pending, with
    // the latest value of Coins, 3, and clear the error.
    store.Flush();
    EXPECT_TRUE(store.saveError().empty()) << store.saveError();
    EXPECT_EQ(testsupport::OnDisk(folder), (testsupport::StoredValues{{"CurrentGameLevel", 2}, {"Coins", 3}}))
        << "the pending changes reach the file once there is room";
}

TEST_F(SettingsStoreTest, ASecondCopyOnTheSameFolderIsRefused) {
    SettingsStore first(folder);
    ASSERT_TRUE(first.openError().empty());
    // Both stores live in the same process, so the refusal has to work between two objects and not
    // just between two programs.
    SettingsStore second(folder);
    EXPECT_NE(second.openError().find("another copy of the game"), std::string::npos) << second.openError();
    second.SetInt("k", 9);
    second.Flush();  // a refused store never touches the file
    first.Flush();
    EXPECT_FALSE(first.HasKey("k"));
}

TEST_F(SettingsStoreTest, AKillDuringWritesLosesNothingFlushed) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        // The child never leaves this block: it loops until it is killed, or ends through _exit,
        // so it does not go on to run the rest of the test program.
        SettingsStore store(folder);
        for (int i = 1;; ++i) {
            store.SetInt("counter", i);
            store.SetFloat("half", static_cast<float>(i) / 2.0f);
            store.SetInt("unflushed", i);
            store.Flush();
            store.SetInt("unflushed", -i);  // not flushed: may be lost
            // The number is sent only after Flush has returned, so whatever the parent reads is
            // something the store had already accepted as written.
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent gives up its own writing end; otherwise the second read loop would never see the
    // end of the pipe, even with the child dead.
    close(reports[1]);
    int last = 0, value = 0;
    while (last < 2000 && read(reports[0], &value, sizeof value) == sizeof value) last = value;
    // The kill comes at an arbitrary point of the child's loop. Waiting for the child makes sure
    // it is gone before the folder is opened here, and the second read loop picks up reports that
    // were still in the pipe.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(reports[0], &value, sizeof value) == sizeof value) last = value;
    close(reports[0]);

    engine::LogCapture log;
    SettingsStore store(folder);
    ASSERT_TRUE(store.openError().empty()) << store.openError();
    EXPECT_TRUE(store.movedAside().empty()) << "a killed writer leaves a readable store";
    const int counter = store.GetInt("counter");
    EXPECT_GE(counter, last) << "every flush the child reported is on disk";
    // The child may have died after a flush and before reporting it, so the store can be one ahead
    // of the last report but no more.
    EXPECT_LE(counter, last + 1);
    // Both values went out in the same flush, so they have to come from the same round: a counter
    // of 2001 goes with 1000.5.
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(SettingsStoreTest, ATornLastRecordIsDroppedQuietly) {
    {
        SettingsStore store(folder);
        store.SetInt("kept", 1);
        store.Flush();
        store.SetInt("torn", 2);
        store.Flush();
    }
    // The store rewrites itself on close; make a journal with a torn tail by hand.
    const fs::path file = folder / SettingsStore::kFileName;
    {
        SettingsStore store(folder);
        store.SetInt("torn", 3);
        store.Flush();
        std::error_code ec;
        fs::copy_file(file, folder / "snapshot", ec);
    }
    const auto size = fs::file_size(folder / "snapshot");
    // Cutting three bytes leaves the last record, which set torn to 3, incomplete. The earlier
    // value of 2 came from the previous session and must show through again.
    fs::resize_file(folder / "snapshot", size - 3);
    // The rename waits until the store above has closed, as its rewrite on closing would replace
    // the prepared file.
    fs::rename(folder / "snapshot", file);
    SettingsStore store(folder);
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("torn"), 2) << "the last change was torn off and dropped";
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsMovedAsideAndKept) {
    fs::create_directories(folder);
    const fs::path file = folder / SettingsStore::kFileName;
    std::ofstream(file) << "this is not a settings file";
    engine::LogCapture log;
    SettingsStore store(folder);
    EXPECT_TRUE(store.openError().empty());
    EXPECT_TRUE(store.values().empty());
    ASSERT_FALSE(store.movedAside().empty());
    std::ifstream kept(store.movedAside());
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "this is not a settings file") << "the user's file is kept as it was";
    EXPECT_TRUE(log.Contains(store.movedAside().string())) << "its new name is logged";
    // After moving the old file away the store has to be usable, so a change is made and flushed.
    store.SetInt("fresh", 1);
    store.Flush();
}

TEST_F(SettingsStoreTest, ADamagedRecordKeepsWhatCameBeforeAndTheWholeFileAside) {
    {
        SettingsStore store(folder);
        store.SetInt("early", 1);
    }
    const fs::path file = folder / SettingsStore::kFileName;
    {
        SettingsStore store(folder);
        store.SetInt("late", 2);
        store.Flush();
        store.SetInt("later", 3);
        store.Flush();
        fs::copy_file(file, folder / "copy");
    }
    // Flip a byte inside the second record's payload.
    std::fstream bytes(folder / "copy", std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekg(0, std::ios::end);
    const auto end = static_cast<std::streamoff>(bytes.tellg());
    // Twelve bytes before the end lies within the record of the last flush, the one that set
    // later. That key must be lost, while early, from the session before, must survive.
    bytes.seekp(end - 12);
    bytes.put('\x7f');
    // Closing pushes the buffered byte out to the file before it is renamed into place.
    bytes.close();
    fs::rename(folder / "copy", file);

    engine::LogCapture log;
    SettingsStore store(folder);
    EXPECT_FALSE(store.movedAside().empty());
    EXPECT_EQ(store.GetInt("early"), 1);
    EXPECT_FALSE(store.HasKey("later"));
}

TEST_F(SettingsStoreTest, DamageLosesOnlyTheDamagedRecordsAndKeepsACopyOfTheFile) {
    const Bytes journal = FourFlushes();
    const std::vector<std::size_t> records = RecordStarts(journal);
    ASSERT_EQ(records.size(), 5u) << "the record of the open, then one per flush";
    // Index 0 is the record written at open and index 1 is "first", so "second" is at 2 and
    // "third" at 3.
    const std::size_t second = records[2], third = records[3];

    struct Case {
        const char* damage;
        void (*apply)(Bytes& bytes, std::size_t record, std::size_t next);
        std::vector<std::string> lost;
    };
    // Setting bit 0x40 in the top byte of a length adds 1 GiB, far past the end of the file. The
    // zeroed header is the subtle one: it reads as an empty record whose checksum matches, since
    // the CRC-32 of no bytes is 0, yet it must count as damage. Where a length is wrong, the next
    // record cannot be reached by adding it up and has to be searched for.
    const Case cases[] = {
        {"a length that runs past the end", [](Bytes& b, std::size_t r, std::size_t) { b[r + 3] ^= 0x40; }, {"second"}},
        {"a length one byte short",
         [](Bytes& b, std::size_t r, std::size_t) { PutU32At(b, r, U32At(b, r) - 1); },
         {"second"}},
        {"a length a few bytes long",
         [](Bytes& b, std::size_t r, std::size_t) { PutU32At(b, r, U32At(b, r) + 3); },
         {"second"}},
        {"a flipped checksum bit", [](Bytes& b, std::size_t r, std::size_t) { b[r + 4] ^= 0x01; }, {"second"}},
        {"a flipped payload bit", [](Bytes& b, std::size_t r, std::size_t) { b[r + 10] ^= 0x10; }, {"second"}},
        {"a zeroed header",
         [](Bytes& b, std::size_t r, std::size_t) { std::fill_n(b.begin() + r, 8, '\0'); },
         {"second"}},
        {"changes that do not parse, under a matching checksum",
         [](Bytes& b, std::size_t r, std::size_t) {
             b[r + 8] = 0x7f;  // no such change
             // The length is left alone and the checksum is computed again over the changed
             // payload, so only reading the changes themselves can reveal the damage.
             PutU32At(b, r + 4, Crc32(b.data() + r + 8, U32At(b, r)));
         },
         {"second"}},
        {"two records in a row",
         [](Bytes& b, std::size_t r, std::size_t next) {
             b[r + 3] ^= 0x40;
             // With the length of one record and the checksum of the next both wrong, the search
             // has to go on past "third" and still find "fourth".
             b[next + 4] ^= 0x01;
         },
         {"second", "third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const fs::path here = folder / "case";
        // Copies moved aside by an earlier case would otherwise lie in the same folder.
        fs::remove_all(here);
        Bytes damaged = journal;
        c.apply(damaged, second, third);
        WriteBytes(here / SettingsStore::kFileName, damaged);
        testsupport::StoredValues recovered;
        {
            engine::LogCapture log;
            SettingsStore store(here);
            ASSERT_TRUE(store.openError().empty()) << store.openError();
            recovered = store.values();
            for (const char* key : {"first", "second", "third", "fourth"}) {
                const bool lost = std::find(c.lost.begin(), c.lost.end(), key) != c.lost.end();
                EXPECT_EQ(store.HasKey(key), !lost) << key;
                if (!lost) {
                    EXPECT_EQ(store.GetInt(key), static_cast<int>(std::strlen(key))) << key;
                }
            }
            ASSERT_FALSE(store.movedAside().empty());
            // The copy is compared byte for byte with the damaged input, so it must be made before
            // the store is rewritten.
            EXPECT_EQ(ReadBytes(store.movedAside()), damaged) << "the damaged file is kept as it was";
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
            EXPECT_TRUE(log.Contains(store.movedAside().string())) << "the log says where the copy is";
        }
        engine::LogCapture log;
        // The first store has closed by now. A second opening must find the same values, make no
        // further copy and warn about nothing, or the user would be told of the same damage at
        // every start.
        SettingsStore again(here);
        EXPECT_TRUE(again.movedAside().empty()) << "the store was rewritten without the damage";
        EXPECT_EQ(again.values(), recovered);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

TEST_F(SettingsStoreTest, ATornLastRecordIsDroppedQuietlyWhereverTheCutFalls) {
    const Bytes journal = FourFlushes();
    const std::size_t last = RecordStarts(journal).back();
    const std::size_t lastSize = journal.size() - last;
    // The cuts fall inside the 8-byte header (1 and 7), right behind it (8), one byte into the
    // payload (9) and one byte short of a whole record.
    for (const std::size_t kept : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, lastSize - 1}) {
        SCOPED_TRACE("bytes of the last record kept: " + std::to_string(kept));
        const fs::path here = folder / "case";
        fs::remove_all(here);
        WriteBytes(here / SettingsStore::kFileName, Bytes(journal.begin(), journal.begin() + last + kept));
        engine::LogCapture log;
        SettingsStore store(here);
        EXPECT_TRUE(store.movedAside().empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(store.GetInt("third"), 5);
        EXPECT_FALSE(store.HasKey("fourth"));
    }
}

TEST_F(SettingsStoreTest, AHostileFileCannotMakeTheSearchForIntactRecordsEndless) {
    const Bytes journal = FourFlushes();
    const std::vector<std::size_t> records = RecordStarts(journal);
    // A broken record, then a megabyte where every fourth offset reads as a 64 KiB record that
    // fits the file: searching all of them would hash gigabytes.
    Bytes hostile(journal.begin(), journal.begin() + records[2]);
    // Read lowest byte first, the length is 0xFFFFFFF0, which no file here can hold, so the store
    // has to start searching behind this header.
    const char broken[8] = {'\xf0', '\xff', '\xff', '\xff', 0, 0, 0, 0};
    hostile.insert(hostile.end(), broken, broken + 8);
    const std::size_t filler = hostile.size();
    hostile.resize(filler + (1 << 20));
    // A 1 in the third byte of each group of four reads as 0x00010000, a length of 65536. One MiB
    // has 262144 such places, and hashing 64 KiB at nearly all of them would come to about 16 GiB.
    for (std::size_t i = filler + 2; i < hostile.size(); i += 4) hostile[i] = 1;
    // An intact record, "third", follows the filler. Whether it is recovered is left open here;
    // what counts is that the copy still has it.
    hostile.insert(hostile.end(), journal.begin() + records[3], journal.begin() + records[4]);
    fs::create_directories(folder);
    WriteBytes(folder / SettingsStore::kFileName, hostile);

    const HangGuard guard;
    engine::LogCapture log;
    SettingsStore store(folder);
    ASSERT_TRUE(store.openError().empty()) << store.openError();
    EXPECT_EQ(store.GetInt("first"), 5);
    ASSERT_FALSE(store.movedAside().empty());
    EXPECT_EQ(ReadBytes(store.movedAside()), hostile) << "what was not searched is still in the copy";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("the search for intact records stopped"));
}

TEST_F(SettingsStoreTest, ALinkLeftAtTheTemporaryNameIsReplacedNotWrittenThrough) {
    fs::create_directories(folder);
    const fs::path outside = folder.string() + "-outside";
    std::ofstream(outside) << "not the game's";
    const fs::path temp = folder / (std::string(SettingsStore::kFileName) + ".new");
    const std::string big(64 * 1024, 'x');
    fs::create_symlink(outside, temp);
    {
        SettingsStore store(folder);
        ASSERT_TRUE(store.openError().empty()) << store.openError();
        // create_symlink throws if the name is taken, so reaching the next line already shows that
        // opening the store got rid of the first link. The link is laid three times in all, to
        // cover the rewrites at open, during a flush and at close.
        fs::create_symlink(outside, temp);
        // Enough superseded changes to make a flush rewrite the journal.
        for (int i = 0; i < 20; ++i) {
            // Each value is a little over 64 KiB and replaces the one before, so 20 flushes pile
            // up more than a megabyte of which only the last value still matters.
            store.SetString("big", big + std::to_string(i));
            store.Flush();
        }
        EXPECT_FALSE(fs::is_symlink(temp)) << "the journal was rewritten by a flush";
        fs::create_symlink(outside, temp);
        store.SetInt("kept", 7);
    }
    // The file lies beside the test's folder, not in it, so it is read and removed here; TearDown
    // would not reach it.
    const Bytes left = ReadBytes(outside);
    fs::remove(outside);
    EXPECT_TRUE(std::string(left.begin(), left.end()) == "not the game's") << "the file outside was written through";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / SettingsStore::kFileName)));
    SettingsStore again(folder);
    EXPECT_EQ(again.GetInt("kept"), 7);
    EXPECT_EQ(again.GetString("big"), big + "19");
}

TEST_F(SettingsStoreTest, NotAFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* logged;
        fs::file_type type;
        void (*make)(const fs::path& file);
    };
    // The helpers use ASSERT inside lambdas that return nothing, so a failed one leaves only the
    // lambda and the case goes on. The link case is logged as a folder, because that is what it
    // leads to, but what gets moved must still be a link.
    const Case cases[] = {
        {"a folder", "it is a folder", fs::file_type::directory,
         [](const fs::path& file) {
             fs::create_directories(file);
             std::ofstream(file / "inside") << "kept";
         }},
        {"a FIFO", "it is a FIFO", fs::file_type::fifo,
         [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a socket", "it is a socket", fs::file_type::socket,
         [](const fs::path& file) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The path is copied into a fixed array in the address, so its length is checked
             // first. Binding is what creates the socket's file, and it stays after the descriptor
             // is closed.
             ASSERT_LT(file.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, file.c_str());
             ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(s);
         }},
        {"a link to a folder", "it is a folder", fs::file_type::symlink,
         [](const fs::path& file) {
             fs::create_directories(file.parent_path() / "elsewhere");
             fs::create_directory_symlink("elsewhere", file);
         }},
    };
    // Opening a FIFO to read blocks while nobody has it open for writing, so a store that simply
    // opened the file would wait here for good.
    const HangGuard guard;
    int n = 0;
    for (const Case& c : cases) {
        const fs::path here = folder / std::to_string(++n);
        SCOPED_TRACE(here.string() + " holds " + c.name);
        fs::create_directories(here);
        c.make(here / SettingsStore::kFileName);
        engine::LogCapture log;
        SettingsStore store(here);
        ASSERT_TRUE(store.openError().empty()) << store.openError();
        EXPECT_TRUE(store.values().empty());
        ASSERT_FALSE(store.movedAside().empty());
        // symlink_status looks at the link itself; status would follow it and report a folder.
        EXPECT_EQ(fs::symlink_status(store.movedAside()).type(), c.type) << "the thing itself is kept, moved";
        if (c.type == fs::file_type::directory) {
            EXPECT_TRUE(fs::exists(store.movedAside() / "inside"));
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains(store.movedAside().string()));
        store.SetInt("fresh", 1);
        store.Flush();
        EXPECT_EQ(std::get<int>(testsupport::OnDisk(here).at("fresh")), 1);
    }
    // The link was the fourth case, hence folder "4". Its target must be where it was.
    EXPECT_TRUE(fs::exists(folder / "4" / "elsewhere")) << "a link is moved, not what it points at";
}

TEST_F(SettingsStoreTest, WhatCannotBeKeptAsideStopsTheStoreFromOpening) {
    // A folder so deep that the store's own names fit in a path but the longer name for a file
    // moved aside does not: moving aside fails the same way for everyone, root included.
    std::string deep = folder.string();
    // Linux allows 4096 bytes for a path with its closing null, so 4070 leaves 26 for the slash
    // and the names put behind it.
    constexpr std::size_t kDepth = 4070;
    while (kDepth - deep.size() > 201) deep += "/" + std::string(100, 'd');
    // The loop stops with 101 to 201 characters to go, so this last name is 100 to 200 long,
    // within the usual limit of 255, and the whole comes to exactly 4070.
    deep += "/" + std::string(kDepth - deep.size() - 1, 'd');
    const fs::path file = fs::path(deep) / SettingsStore::kFileName;

    Bytes damaged = FourFlushes();
    // One checksum bit of the record for "second" is flipped: damage the store could get past if
    // only it could keep a copy first.
    damaged[RecordStarts(damaged)[2] + 4] ^= 0x01;
    struct Case {
        const char* what;
        const char* said;
        void (*make)(const fs::path& file, const Bytes& damaged);
    };
    const Case cases[] = {
        {"a folder", "cannot be moved out of the way",
         [](const fs::path& f, const Bytes&) {
             fs::create_directories(f);
             std::ofstream(f / "inside") << "kept";
         }},
        {"a damaged journal", "no copy of them can be kept",
         [](const fs::path& f, const Bytes& d) { WriteBytes(f, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make(file, damaged);
        // For the folder case the file inside stands for its content, as a folder has no bytes of
        // its own to compare.
        const auto before = fs::is_directory(file) ? ReadBytes(file / "inside") : ReadBytes(file);
        engine::LogCapture log;
        {
            SettingsStore store(deep);
            EXPECT_NE(store.openError().find(file.string()), std::string::npos) << store.openError();
            EXPECT_NE(store.openError().find(c.said), std::string::npos) << store.openError();
            EXPECT_TRUE(store.movedAside().empty());
            EXPECT_TRUE(store.values().empty());
            // The change and the flush, and then the closing of the store at the end of the block,
            // must all leave the disk alone. The comparison therefore comes after the block.
            store.SetInt("k", 1);
            store.Flush();
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "nothing claims a move that did not happen";
        EXPECT_EQ(fs::is_directory(file) ? ReadBytes(file / "inside") : ReadBytes(file), before) << "left untouched";
    }
}

TEST_F(SettingsStoreTest, AHugeFileWithABadHeaderIsMovedAsideWithoutReadingIt) {
    fs::create_directories(folder);
    const fs::path file = folder / SettingsStore::kFileName;
    // 100 times 2 to the 20th, or 100 MiB. Growing an empty file fills it with zeros, so its
    // header cannot be a valid one.
    constexpr std::uintmax_t kSize = 100u << 20;
    std::ofstream(file).close();
    fs::resize_file(file, kSize);  // sparse: cheap to make
    engine::LogCapture log;
    SettingsStore store(folder);
    ASSERT_TRUE(store.openError().empty()) << store.openError();
    EXPECT_TRUE(store.values().empty());
    ASSERT_FALSE(store.movedAside().empty());
    // The size is enough to show that the same file was moved; reading back 100 MiB of zeros would
    // add nothing.
    EXPECT_EQ(fs::file_size(store.movedAside()), kSize);
    EXPECT_TRUE(log.Contains("not a settings file"));
    EXPECT_TRUE(log.Contains(store.movedAside().string()));
    store.SetInt("fresh", 1);
    store.Flush();
    EXPECT_EQ(std::get<int>(testsupport::OnDisk(folder).at("fresh")), 1);
}

}  // namespace
