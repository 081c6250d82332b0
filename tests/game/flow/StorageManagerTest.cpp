/*
 * Checks how StorageManager turns two stored integers into on/off switches and back. A table
 * describes each switch by its key and its accessors, so one test body covers both. The tests work
 * on one side through the manager and on the other directly through the engine's SettingsStore;
 * the last one reads the files on the disk instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "game/flow/StorageManager.h"
#include "game/flow/StoredKeys.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;

namespace {

using testsupport::OnDisk;

// One of the two switches, reached through the manager.
struct Switch {
    std::string_view key;
    // Key of the second switch, used to show that reading or writing one leaves the other out of
    // it.
    std::string_view other;
    // Pointers to member functions, called as (manager->*s.get)(), which lets the loops treat both
    // switches alike.
    bool (StorageManager::*get)() const;
    void (StorageManager::*set)(bool);
};
const Switch kSwitches[] = {
    {StoredKeys::SoundOn, StoredKeys::HapticsOn, &StorageManager::SoundOn, &StorageManager::SetSoundOn},
    {StoredKeys::HapticsOn, StoredKeys::SoundOn, &StorageManager::HapticsOn, &StorageManager::SetHapticsOn},
};

TEST(StorageManager, ASwitchIsOnOnlyWhenItsValueIsExactlyOne) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // With nothing stored the switch reads as on. Once a value is there only 1 means on, so 2 and
    // -1 are off just like 0.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Switch& s : kSwitches) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << s.key << " stored " << (k.stored ? std::to_string(*k.stored) : "none"));
            // A new engine for each case, so that the case with nothing stored does not see a
            // value left by the one before.
            engine::Engine engine;
            StorageManager* manager = StorageManager::Instance();
            ASSERT_NE(manager, nullptr);
            if (k.stored) engine.Get<engine::SettingsStore>().SetInt(s.key, *k.stored);
            engine.Get<engine::SettingsStore>().SetInt(s.other, k.on ? 0 : 1);  // the other switch says the opposite
            EXPECT_EQ((manager->*s.get)(), k.on);
        }
    }
}

TEST(StorageManager, ASwitchIsWrittenAsOneOrZero) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        engine::Engine engine;
        StorageManager* manager = StorageManager::Instance();
        // Off comes first because on is what an empty store already reads as. The true that
        // follows must then write a 1, not merely remove the key.
        for (const bool on : {false, true, false}) {
            (manager->*s.set)(on);
            const auto& values = engine.Get<engine::SettingsStore>().values();
            const auto found = values.find(s.key);
            ASSERT_NE(found, values.end());
            // Stored values are variants; std::get<int> below would throw if another type were
            // held.
            ASSERT_TRUE(std::holds_alternative<int>(found->second));
            EXPECT_EQ(std::get<int>(found->second), on ? 1 : 0);
            EXPECT_EQ((manager->*s.get)(), on);
            EXPECT_FALSE(values.contains(s.other));
        }
    }
}

TEST(StorageManager, WritingASwitchSavesItAtOnceOnTheDisk) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("railguard-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Cleared here as well as at the end, since a run that stopped early may have left files
    // behind.
    fs::remove_all(folder);
    {
        engine::EngineOptions options;
        options.dataDir = folder;
        engine::Engine engine(std::move(options));
        StorageManager* manager = StorageManager::Instance();
        manager->SetSoundOn(false);
        manager->SetHapticsOn(false);
        EXPECT_EQ(engine.Get<engine::SettingsStore>().syncs(), 2u) << "each switch waits for the disk";
        // Read while the engine still lives, so the values cannot come from a save made at its
        // shutdown. The inner block then ends the engine before the folder is removed.
        const auto saved = OnDisk(folder);
        EXPECT_EQ(saved.size(), 2u);
        EXPECT_TRUE(saved.contains(StoredKeys::SoundOn));
        EXPECT_TRUE(saved.contains(StoredKeys::HapticsOn));
    }
    fs::remove_all(folder);
}

}  // namespace
