/*
 * Checks how the game's static data manager resets stored progress and how it picks weapons and
 * levels from its lists. The reset tests fill the settings store with mixed progress, call the
 * reset and compare what remains, both in memory and on disk. The lookup tests hand the manager a
 * new list for each case and compare the returned pointer with the object they expect. An engine
 * has to exist before a reset, because the settings store is reached through it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "game/actors/Weapon.h"
#include "game/flow/DataManager.h"
#include "game/flow/StorageManager.h"
#include "game/flow/StoredKeys.h"
#include "game/level/LevelData.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;

namespace {

using testsupport::OnDisk;

using Values = std::map<std::string, engine::SettingsStore::Value, std::less<>>;

// Progress of every kind, under keys the game uses and one it does not.
void StoreProgress(engine::SettingsStore& settings) {
    // Eight entries of int, float and string type, none of them a key that survives a reset. A
    // test that needs the sound, haptics or level count stored has to add it itself.
    settings.SetInt(StoredKeys::CurrentLevel, 6);
    settings.SetInt(StoredKeys::HighScoreLevel, 9);
    settings.SetInt(StoredKeys::CurrentWeapon, 1);
    settings.SetInt(StoredKeys::Kills("Walker"), 40);
    settings.SetFloat(StoredKeys::ResourceAmount("Coins"), 12.5f);
    settings.SetString(StoredKeys::UpgradeLastTime("armor"), "2024-05-01");
    settings.SetInt(StoredKeys::TutoMine, 1);
    settings.SetInt("leftover", 3);
}

// Fills in just the two lists under test and passes null for the other seven arguments. Each call
// replaces the lists of the call before, which lets a loop of cases share the one static manager.
void UseAssets(std::vector<engine::AssetRef<Weapon>> weapons, std::vector<engine::AssetRef<LevelData>> levels) {
    DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, std::move(weapons),
                            std::move(levels));
}

TEST(DataManager, ResetDataKeepsOnlyTheSwitchesAndTheLevelCount) {
    struct Case {
        std::optional<int> sound;
        std::optional<int> haptics;
        std::optional<int> gameLevel;
        int soundAfter;
        int hapticsAfter;
        int gameLevelAfter;
    };
    // An empty optional means the key is not stored before the reset. In the first case all three
    // are missing and come out as 1; in the second, sound 0, haptics 1 and level count 7 come out
    // unchanged.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 1, 1, 1},
        {0, 1, 7, 0, 1, 7},
        {1, 0, 3, 1, 0, 3},
        {0, 0, 1, 0, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&k - cases));
        // A new engine for each case brings its own settings, so one case's values don't reach the
        // next.
        engine::Engine engine;
        engine::SettingsStore& settings = engine.Get<engine::SettingsStore>();
        StoreProgress(settings);
        if (k.sound) settings.SetInt(StoredKeys::SoundOn, *k.sound);
        if (k.haptics) settings.SetInt(StoredKeys::HapticsOn, *k.haptics);
        if (k.gameLevel) settings.SetInt(StoredKeys::CurrentGameLevel, *k.gameLevel);

        DataManager::ResetData();
        const Values expected = {{std::string(StoredKeys::SoundOn), k.soundAfter},
                                 {std::string(StoredKeys::HapticsOn), k.hapticsAfter},
                                 {std::string(StoredKeys::CurrentGameLevel), k.gameLevelAfter}};
        // Comparing the whole map proves two things at once: the three keys are written even if
        // they were missing, and nothing else is left, including the key the game does not use.
        EXPECT_EQ(settings.values(), expected);
    }
}

TEST(DataManager, ResetDataKeepsASwitchThatReadsOffOff) {
    engine::Engine engine;
    // Neither 2 nor 5 is a value the switches normally hold, yet both read as off. The reset has
    // to keep that meaning; falling back to the default of 1 would turn the sound and haptics on
    // again.
    engine.Get<engine::SettingsStore>().SetInt(StoredKeys::SoundOn, 2);
    engine.Get<engine::SettingsStore>().SetInt(StoredKeys::HapticsOn, 5);
    StorageManager* storage = StorageManager::Instance();
    ASSERT_FALSE(storage->SoundOn());
    ASSERT_FALSE(storage->HapticsOn());
    DataManager::ResetData();
    EXPECT_FALSE(storage->SoundOn());
    EXPECT_FALSE(storage->HapticsOn());
    EXPECT_EQ(engine.Get<engine::SettingsStore>().values().size(), 3u);
}

TEST(DataManager, ResetDataIsSavedAtOnce) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("railguard-datamanager-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left under the same name.
    fs::remove_all(folder);
    {
        engine::EngineOptions options;
        options.dataDir = folder;
        engine::Engine engine(std::move(options));
        engine::SettingsStore& settings = engine.Get<engine::SettingsStore>();
        StoreProgress(settings);
        settings.SetInt(StoredKeys::SoundOn, 0);
        settings.SetInt(StoredKeys::CurrentGameLevel, 4);
        // Puts the old progress on disk first. Without it the folder could hold too little for the
        // check after the reset to show that anything was removed.
        settings.Flush();
        ASSERT_GT(OnDisk(folder).size(), 3u);

        // No flush follows, so the reset itself must bring the file up to date while the engine is
        // still running. Haptics was not stored and therefore appears as 1.
        DataManager::ResetData();
        const Values expected = {{std::string(StoredKeys::SoundOn), 0},
                                 {std::string(StoredKeys::HapticsOn), 1},
                                 {std::string(StoredKeys::CurrentGameLevel), 4}};
        EXPECT_EQ(OnDisk(folder), expected);
    }
    fs::remove_all(folder);
}

TEST(DataManager, GetWeaponTakesTheFirstOfItsKindInArrayOrder) {
    auto make = [](eWeapon kind) {
        auto w = std::make_unique<Weapon>();
        w->weaponData.weapon = kind;
        return w;
    };
    auto gone = make(eWeapon::Shotgun);
    const engine::AssetRef<Weapon> goneRef = gone.get();
    // The reference was taken while the weapon lived, so from here on it stands for an asset that
    // has been destroyed. The lookup must pass over it just as it passes over a null entry.
    gone.reset();
    const auto shotgunA = make(eWeapon::Shotgun);
    const auto gun = make(eWeapon::Gun);
    const auto shotgunB = make(eWeapon::Shotgun);

    struct Case {
        std::vector<engine::AssetRef<Weapon>> weapons;
        eWeapon kind;
        const Weapon* expected;
    };
    // Two shotguns in both orders show that position decides: A, gun, B gives A, while B, A gives
    // B. A kind that is not in the list, or is there only as a destroyed entry, gives null.
    const Case cases[] = {
        {{shotgunA.get(), gun.get(), shotgunB.get()}, eWeapon::Shotgun, shotgunA.get()},
        {{shotgunA.get(), gun.get(), shotgunB.get()}, eWeapon::Gun, gun.get()},
        {{shotgunB.get(), shotgunA.get()}, eWeapon::Shotgun, shotgunB.get()},
        {{gun.get()}, eWeapon::Shotgun, nullptr},
        {{}, eWeapon::Gun, nullptr},
        {{nullptr, goneRef, gun.get()}, eWeapon::Gun, gun.get()},
        {{goneRef, gun.get()}, eWeapon::Shotgun, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&k - cases));
        UseAssets(k.weapons, {});
        EXPECT_EQ(DataManager::GetWeapon(k.kind), k.expected);
    }
}

TEST(DataManager, GetLevelTakesTheFirstOfItsKindInArrayOrder) {
    auto make = [](eLevel kind) {
        auto l = std::make_unique<LevelData>();
        l->levelType = kind;
        return l;
    };
    auto gone = make(eLevel::Level2);
    const engine::AssetRef<LevelData> goneRef = gone.get();
    gone.reset();
    const auto secondA = make(eLevel::Level2);
    const auto first = make(eLevel::Level1);
    const auto secondB = make(eLevel::Level2);

    struct Case {
        std::vector<engine::AssetRef<LevelData>> levels;
        eLevel kind;
        const LevelData* expected;
    };
    // The same rules as for weapons: with A, first, B the Level2 lookup returns A, and a null or
    // destroyed entry ahead of the match does not stop the search.
    const Case cases[] = {
        {{secondA.get(), first.get(), secondB.get()}, eLevel::Level2, secondA.get()},
        {{secondA.get(), first.get(), secondB.get()}, eLevel::Level1, first.get()},
        {{secondB.get(), secondA.get()}, eLevel::Level2, secondB.get()},
        {{first.get()}, eLevel::Level2, nullptr},
        {{}, eLevel::Level1, nullptr},
        {{nullptr, goneRef, secondB.get()}, eLevel::Level2, secondB.get()},
        {{goneRef, first.get()}, eLevel::Level2, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&k - cases));
        UseAssets({}, k.levels);
        EXPECT_EQ(DataManager::GetLevel(k.kind), k.expected);
    }
}

}  // namespace
