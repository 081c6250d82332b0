#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("railguard-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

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

TEST_F(SettingsStoreTest, ASecondCopyOnTheSameFolderIsRefused) {
    SettingsStore first(folder);
    ASSERT_TRUE(first.openError().empty());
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
        SettingsStore store(folder);
        for (int i = 1;; ++i) {
            store.SetInt("counter", i);
            store.SetFloat("half", static_cast<float>(i) / 2.0f);
            store.SetInt("unflushed", i);
            store.Flush();
            store.SetInt("unflushed", -i);  // not flushed: may be lost
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(reports[1]);
    int last = 0, value = 0;
    while (last < 2000 && read(reports[0], &value, sizeof value) == sizeof value) last = value;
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
    EXPECT_LE(counter, last + 1);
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
    fs::resize_file(folder / "snapshot", size - 3);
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
    bytes.seekp(end - 12);
    bytes.put('\x7f');
    bytes.close();
    fs::rename(folder / "copy", file);

    engine::LogCapture log;
    SettingsStore store(folder);
    EXPECT_FALSE(store.movedAside().empty());
    EXPECT_EQ(store.GetInt("early"), 1);
    EXPECT_FALSE(store.HasKey("later"));
}

}  // namespace
