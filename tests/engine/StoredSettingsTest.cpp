/*
 * Checks when values set through StoredSettings reach the disk, by reading the folder back with
 * OnDisk while the engine still runs. Outside a batch a change is there at once; inside, nothing
 * shows until the outermost batch ends. A durable batch also raises the store's sync count, once,
 * at that same outermost end. Each test builds its Engine over a fresh folder in an inner scope,
 * so the engine is gone before the folder is deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "engine/runtime/StoredSettings.h"
#include "tests/support/StoredOnDisk.h"

namespace {

using engine::StoredSettings;
using testsupport::OnDisk;

TEST(StoredSettings, EveryChangeIsOnDiskAtOnce) {
    const std::filesystem::path folder = testsupport::FreshFolder();
    {
        engine::Engine engine(testsupport::StoredIn(folder));
        StoredSettings::SetInt("count", 3);
        EXPECT_EQ(OnDisk(folder), (testsupport::StoredValues{{"count", 3}}));
        StoredSettings::SetFloat("speed", 1.5f);
        StoredSettings::SetString("name", "Dust Line");
        EXPECT_EQ(OnDisk(folder).size(), 3u);
        StoredSettings::DeleteKey("speed");
        EXPECT_FALSE(OnDisk(folder).contains("speed"));
        StoredSettings::DeleteAll();
        EXPECT_TRUE(OnDisk(folder).empty());
    }
    std::filesystem::remove_all(folder);
}

TEST(StoredSettings, ABatchReachesTheDiskWholeAtTheEndOfTheOutermostBatch) {
    const std::filesystem::path folder = testsupport::FreshFolder();
    {
        engine::Engine engine(testsupport::StoredIn(folder));
        StoredSettings::SetInt("kept", 2);
        StoredSettings::SetInt("wiped", 7);
        {
            const StoredSettings::Batch outer;
            StoredSettings::DeleteAll();
            {
                const StoredSettings::Batch inner;
                // The same value as before the batch, but DeleteAll came in between, so this write
                // must not be dropped as no change: "kept" has to survive while "wiped" goes.
                StoredSettings::SetInt("kept", 2);
            }
            EXPECT_EQ(OnDisk(folder), (testsupport::StoredValues{{"kept", 2}, {"wiped", 7}}))
                << "nothing of the batch is written before it ends";
        }
        EXPECT_EQ(OnDisk(folder), (testsupport::StoredValues{{"kept", 2}}));
    }
    std::filesystem::remove_all(folder);
}

TEST(StoredSettings, OnlyADurableBatchWaitsForTheDiskAndOnceAtTheOutermostEnd) {
    const std::filesystem::path folder = testsupport::FreshFolder();
    {
        engine::Engine engine(testsupport::StoredIn(folder));
        const engine::SettingsStore& store = engine.Get<engine::SettingsStore>();
        StoredSettings::SetInt("kills", 1);
        { const StoredSettings::Batch cheap; StoredSettings::SetInt("kills", 2); }
        EXPECT_EQ(store.syncs(), 0u) << "the cheap path never waits for the disk";
        {
            const StoredSettings::Batch outer;
            {
                const StoredSettings::DurableBatch level;
                StoredSettings::SetInt("level", 2);
            }
            EXPECT_EQ(store.syncs(), 0u) << "an inner durable batch waits for the outermost one";
            StoredSettings::SetInt("coins", 0);
        }
        // One sync covers the inner durable batch and the plain write that followed it in the
        // outer one.
        EXPECT_EQ(store.syncs(), 1u);
        EXPECT_EQ(OnDisk(folder), (testsupport::StoredValues{{"kills", 2}, {"level", 2}, {"coins", 0}}));
        { const StoredSettings::Batch cheap; StoredSettings::SetInt("kills", 3); }
        EXPECT_EQ(store.syncs(), 1u) << "a durable batch's wish ends with it";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
