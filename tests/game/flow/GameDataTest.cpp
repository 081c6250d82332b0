/*
 * Checks that game data reads and writes its values straight through the settings store, with the
 * right key and default for each, and that writes reach the disk at once. The tests pair a getter
 * or setter with a direct look at the store or its file, so a value that was merely remembered in
 * the object would be noticed. The experience table is separate: it is a plain list in the object
 * and needs no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "game/flow/GameData.h"
#include "game/flow/StoredKeys.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;

namespace {

using testsupport::OnDisk;

// The running test's name is part of the path, which keeps tests out of each other's folders. The
// folder does not exist on return, so an engine pointed at it finds nothing stored.
fs::path FreshFolder(const std::string& tag) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("railguard-" + tag + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    return folder;
}

TEST(GameData, EachPropertyHasItsKeyAndDefault) {
    struct Case {
        std::string_view key;
        int fallback;
        int stored;
        int written;
        std::function<int(const GameData&)> get;
        std::function<void(GameData&, int)> set;
    };
    // The stored value differs from both the default and the written one, so each read shows which
    // step it came from. For the weapon that takes Gun, Shotgun and then Gun again, as the two
    // kinds have to alternate.
    const Case cases[] = {
        {StoredKeys::CurrentGameLevel, 1, 4, 2, [](const GameData& d) { return d.CurrentGameLevel(); },
         [](GameData& d, int v) { d.SetCurrentGameLevel(v); }},
        {StoredKeys::CurrentLevel, 0, 4, 2, [](const GameData& d) { return d.CurrentLevel(); },
         [](GameData& d, int v) { d.SetCurrentLevel(v); }},
        {StoredKeys::HighScoreLevel, 0, 4, 2, [](const GameData& d) { return d.HighScoreLevel(); },
         [](GameData& d, int v) { d.SetHighScoreLevel(v); }},
        {StoredKeys::CurrentWeapon, static_cast<int>(eWeapon::Gun), static_cast<int>(eWeapon::Shotgun),
         static_cast<int>(eWeapon::Gun), [](const GameData& d) { return static_cast<int>(d.CurrentWeapon()); },
         [](GameData& d, int v) { d.SetCurrentWeapon(static_cast<eWeapon>(v)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        engine::Engine engine;
        GameData data;
        EXPECT_EQ(k.get(data), k.fallback);
        // Writes behind the object's back; the getter must see the change, so it can't keep a copy
        // of its own.
        engine.Get<engine::SettingsStore>().SetInt(k.key, k.stored);
        EXPECT_EQ(k.get(data), k.stored) << "read from the store";
        k.set(data, k.written);
        // A fallback of -1 is not a value written here, so a missing key can't pass for a correct
        // one.
        EXPECT_EQ(engine.Get<engine::SettingsStore>().GetInt(k.key, -1), k.written);
        EXPECT_EQ(k.get(data), k.written);
    }
}

TEST(GameData, RaisingTheLevelPastTheHighScoreRaisesIt) {
    struct Case {
        int high;
        int level;
        int highAfter;
    };
    // With a high score of 5, level 3 or 5 leaves it alone and level 6 lifts it to 6. The high
    // score never drops to follow a lower level.
    for (const Case k : {Case{5, 3, 5}, Case{5, 5, 5}, Case{5, 6, 6}, Case{0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "high " << k.high << ", level " << k.level);
        engine::Engine engine;
        GameData data;
        data.SetHighScoreLevel(k.high);
        data.SetCurrentLevel(k.level);
        EXPECT_EQ(data.CurrentLevel(), k.level);
        EXPECT_EQ(data.HighScoreLevel(), k.highAfter);
    }
}

TEST(GameData, TheEquippedWeaponIsSavedAtOnce) {
    const fs::path folder = FreshFolder("gamedata");
    {
        engine::EngineOptions options;
        options.dataDir = folder;
        engine::Engine engine(std::move(options));
        GameData data;
        // Starting an engine must not store a weapon by itself, or the check after the write would
        // prove nothing.
        EXPECT_FALSE(OnDisk(folder).contains(StoredKeys::CurrentWeapon));
        data.SetCurrentWeapon(eWeapon::Shotgun);
        const auto saved = OnDisk(folder);
        ASSERT_TRUE(saved.contains(StoredKeys::CurrentWeapon));
        EXPECT_EQ(std::get<int>(saved.find(StoredKeys::CurrentWeapon)->second), static_cast<int>(eWeapon::Shotgun));
        EXPECT_EQ(data.CurrentWeapon(), eWeapon::Shotgun);
    }
    fs::remove_all(folder);
}

TEST(GameData, EveryValueIsOnDiskAsSoonAsItIsWritten) {
    struct Case {
        std::string_view key;
        std::function<void(GameData&)> write;
        int stored;
    };
    const Case cases[] = {
        {StoredKeys::CurrentGameLevel, [](GameData& d) { d.SetCurrentGameLevel(3); }, 3},
        {StoredKeys::CurrentLevel, [](GameData& d) { d.SetCurrentLevel(4); }, 4},
        {StoredKeys::HighScoreLevel, [](GameData& d) { d.SetHighScoreLevel(6); }, 6},
        {StoredKeys::CurrentWeapon, [](GameData& d) { d.SetCurrentWeapon(eWeapon::Shotgun); },
         static_cast<int>(eWeapon::Shotgun)},
    };
    // All cases share one folder path because the test name is the same, so it is emptied before
    // each engine starts. The inner block ends the engine before the folder is removed.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        const fs::path folder = FreshFolder("gamedata");
        {
            engine::Engine engine(testsupport::StoredIn(folder));
            GameData data;
            k.write(data);
            // Read while the engine is still alive and without a flush, so saving at shutdown
            // would not be enough.
            const auto saved = OnDisk(folder);
            const auto found = saved.find(k.key);
            ASSERT_NE(found, saved.end());
            EXPECT_EQ(std::get<int>(found->second), k.stored);
        }
        fs::remove_all(folder);
    }
}

TEST(GameData, XpForALevelComesFromItsFirstEntry) {
    GameData data;
    // Level 2 appears twice and the levels are out of order. A lookup must match the level number
    // and stop at the first hit, giving 70 and not 999; using the level as an index would fail,
    // since index 1 holds level 2.
    data.XpPerLevelsList = {{1, 40}, {2, 70}, {2, 999}, {0, 5}, {4, 160}};
    struct Case {
        int level;
        int xp;
    };
    // Levels 3, -1 and 99 have no entry and give 0, without borrowing from a neighbour.
    for (const Case k : {Case{1, 40}, Case{2, 70}, Case{0, 5}, Case{4, 160}, Case{3, 0}, Case{-1, 0}, Case{99, 0}}) {
        SCOPED_TRACE(k.level);
        EXPECT_EQ(data.GetXpForLevel(k.level), k.xp);
    }
    EXPECT_EQ(GameData().GetXpForLevel(1), 0) << "an empty table";
}

}  // namespace
