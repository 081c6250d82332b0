/*
 * Exercises a pool of template copies that are handed out by activating them and taken back by
 * deactivating them. Activity is the only sign the tests use for whether a copy is free, and the
 * copies live as children of the pooler's object. Each test runs on an engine whose assets come
 * from the pools fixture folder, with the pool filled either by enabling the component from
 * content or by calling PoolInstaller directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "game/core/SimplePooling.h"
#include "tests/game/core/PoolProbe.h"

namespace {

engine::EngineOptions WithSimplePools() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/pools";
    return options;
}

class SimplePoolingTest : public ::testing::Test {
protected:
    engine::Engine engine{WithSimplePools()};
    // This refers to an object found through the engine, so engine has to be declared, and
    // therefore built, first.
    engine::Content& content = *engine.Find<engine::Content>();

    // A pooler that made nothing when enabled, then holds `count` copies of the coin.
    SimplePooling& MakePooler(int count) {
        SimplePooling& pooler = engine.scene().CreateObject("Pooler").AddComponent<SimplePooling>();
        // The template is set only after AddComponent, so enabling has nothing to copy and the
        // pool's size comes from PoolInstaller alone.
        pooler.itemTemplate = content.LoadTemplate("templates/Coin.json");
        pooler.PoolInstaller(count);
        return pooler;
    }
};

TEST_F(SimplePoolingTest, EnablingFromContentMakesTheFixedNumberOfInactiveCopiesUnderIt) {
    engine::GameObject* spawner = engine::Instantiate(content.LoadTemplate("templates/CoinSpawner.json"));
    ASSERT_NE(spawner, nullptr);
    const SimplePooling& pooler = *spawner->GetComponent<SimplePooling>();
    ASSERT_EQ(pooler.Pool.size(), static_cast<std::size_t>(SimplePooling::kCopiesWhenEnabled));
    EXPECT_EQ(spawner->transform().childCount(), SimplePooling::kCopiesWhenEnabled);
    for (const auto& copy : pooler.Pool) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform().parent(), &spawner->transform());
        EXPECT_FALSE(copy->activeSelf());
        // Copies made inactive have not woken yet, so a pooled copy costs no awake until it is
        // activated.
        EXPECT_EQ(copy->GetComponent<PoolProbe>()->awakes, 0);
    }
}

TEST_F(SimplePoolingTest, SpawnHandsOutInactiveCopiesInOrderThenGrowsByOneWhenAllAreActive) {
    SimplePooling& pooler = MakePooler(2);
    ASSERT_EQ(pooler.Pool.size(), 2u);
    EXPECT_EQ(pooler.Spawn(), pooler.Pool[0].get());
    EXPECT_EQ(pooler.Spawn(), pooler.Pool[1].get());
    EXPECT_EQ(pooler.Pool.size(), 2u);

    // Both copies are active by now, so the third Spawn has to add one, which comes back already
    // active.
    engine::GameObject* grown = pooler.Spawn();
    ASSERT_NE(grown, nullptr);
    ASSERT_EQ(pooler.Pool.size(), 3u);
    EXPECT_EQ(pooler.Pool[2].get(), grown);
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_EQ(grown->transform().parent(), &pooler.transform());
    EXPECT_EQ(grown->GetComponent<PoolProbe>()->awakes, 1);
}

TEST_F(SimplePoolingTest, BackToPoolDeactivatesOnlyItsOwnCopies) {
    SimplePooling& pooler = MakePooler(2);
    engine::GameObject* first = pooler.Spawn();
    engine::GameObject* second = pooler.Spawn();
    engine::GameObject& stranger = engine.scene().CreateObject("stranger");

    EXPECT_FALSE(pooler.BackToPool(stranger));
    EXPECT_FALSE(pooler.BackToPool(nullptr));
    // A refused object must keep its state.
    EXPECT_TRUE(stranger.activeSelf());

    EXPECT_TRUE(pooler.BackToPool(second));
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(first->activeSelf());
    // The first copy is still active, so the search passes it and reuses the second without
    // growing the pool.
    EXPECT_EQ(pooler.Spawn(), second);
    EXPECT_EQ(pooler.Pool.size(), 2u);
}

TEST_F(SimplePoolingTest, WithoutATemplateNothingIsMade) {
    SimplePooling& pooler = engine.scene().CreateObject("Empty").AddComponent<SimplePooling>();
    EXPECT_TRUE(pooler.Pool.empty());
    pooler.PoolInstaller(3);
    EXPECT_EQ(pooler.Spawn(), nullptr);
    EXPECT_TRUE(pooler.Pool.empty());
    // The one object is the pooler's own, which shows that no stray copy was left in the scene.
    EXPECT_EQ(engine.scene().objects().size(), 1u);
}

}  // namespace
