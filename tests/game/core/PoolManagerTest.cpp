/*
 * Runs PoolManager against template fixtures on disk and checks the object tree, the pool records
 * and the managers that outlive a scene. Prebake builds a holder under the manager, a group object
 * under that and inactive copies under the group; SpawnObject activates a free copy or makes
 * another, and BackToPool deactivates it under its group again. The tree and AllPools describe the
 * same copies, so tests check both. Managers also react to one another when they wake, which is
 * why creation order and batches matter here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "game/core/PoolManager.h"
#include "tests/game/core/PoolProbe.h"

namespace {

engine::EngineOptions WithPools() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/pools";
    return options;
}

// Lists direct children only, in the transform's order; tests rely on that order when they take
// entry 0 as the first copy.
std::vector<engine::GameObject*> Children(const engine::GameObject& object) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : object.transform().children()) out.push_back(&child->gameObject());
    return out;
}

class PoolManagerTest : public ::testing::Test {
protected:
    // The order of these members matters: content is looked up in the engine, and coin is loaded
    // through content.
    engine::Engine engine{WithPools()};
    engine::Content& content = *engine.Find<engine::Content>();
    engine::TemplateRef coin = content.LoadTemplate("templates/Coin.json");

    // A manager whose fields are set before it wakes, as content would set them.
    PoolManager& MakeManager(int quantity, PoolManager::SceneType type = PoolManager::SceneType::OnceLoad) {
        engine::GameObject& object = engine.scene().CreateObject("Manager");
        // The batch must stay open over both assignments and closes when the function returns;
        // without it the component could wake with its default TypeLoad and no groups.
        engine::Scene::Batch batch(engine.scene());
        PoolManager& manager = object.AddComponent<PoolManager>();
        manager.TypeLoad = type;
        manager.PoolItems.Set(ePoolItem::Item, PoolDefinition{coin, quantity});
        return manager;
    }

    // Find yields a pointer to a Ref, hence the double dereference. The group must already have
    // its holder, made by Prebake or by a first SpawnObject.
    static engine::GameObject& GroupHolder(PoolManager& manager) {
        return **manager.PoolHolderType.Find(ePoolItem::Item);
    }
};

TEST_F(PoolManagerTest, TheFixtureIsClean) {
    const engine::ContentReport report = content.CheckAll();
    for (const auto& e : report.errors) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(coin);
    EXPECT_TRUE(engine.scene().objects().empty()) << "checking content makes no objects";
}

TEST_F(PoolManagerTest, ContentSetsTheGroupsAndAPersistentManagerKeepsItsObjectAcrossLoads) {
    const engine::TemplateRef pools = content.LoadTemplate("templates/Pools.json");
    ASSERT_TRUE(pools);
    engine::GameObject* object = engine::Instantiate(pools);
    ASSERT_NE(object, nullptr);
    // A Ref, because the last check asks whether the manager still exists after the scene is
    // cleared.
    const engine::Ref<PoolManager> manager = object->GetComponent<PoolManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->TypeLoad, PoolManager::SceneType::DontDestroy);
    const PoolDefinition* item = manager->PoolItems.Find(ePoolItem::Item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Template, coin);
    EXPECT_EQ(item->Quantity, 3);

    // Writing the groups back must give the two-list file form, with the template stored as its
    // path and the enum by name.
    engine::WriteContext w;
    EXPECT_EQ(
        engine::Codec<PoolItemDefinitions>::Write(manager->PoolItems, w),
        engine::Json::parse(R"({"keys": ["Item"], "values": [{"Template": "templates/Coin.json", "Quantity": 3}]})"));

    EXPECT_TRUE(object->persistent());
    // Clearing the scene plays the part of a load; being persistent is what lets the manager's
    // object outlast it.
    engine.scene().Clear(true);
    EXPECT_TRUE(manager);
}

TEST_F(PoolManagerTest, PrebakeMakesTheHolderAndSleepingInactiveCopiesOfEachGroup) {
    PoolManager& manager = MakeManager(3);
    manager.Prebake();

    ASSERT_TRUE(manager.m_Holder);
    EXPECT_EQ(manager.m_Holder->name(), "PoolHolder");
    EXPECT_EQ(manager.m_Holder->transform().parent(), &manager.transform());
    ASSERT_EQ(Children(*manager.m_Holder).size(), 1u);
    engine::GameObject& group = GroupHolder(manager);
    EXPECT_EQ(Children(*manager.m_Holder)[0], &group);
    EXPECT_EQ(group.name(), "Coin Pool");

    const std::vector<engine::GameObject*> copies = Children(group);
    ASSERT_EQ(copies.size(), 3u);
    for (engine::GameObject* copy : copies) {
        EXPECT_EQ(copy->name(), "Coin");
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().childCount(), 1) << "the whole template tree is copied";
        EXPECT_EQ(copy->GetComponent<PoolProbe>()->awakes, 0) << "a copy wakes when it is first handed out";
    }
    const Pool* pool = manager.AllPools.Find(ePoolItem::Item);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->ObjectsInPool.size(), 3u);
    for (const auto& [object, entry] : pool->ObjectsInPool) EXPECT_TRUE(entry.Free);
}

TEST_F(PoolManagerTest, PrebakeAgainReplacesTheHolderAndEveryOldCopy) {
    PoolManager& manager = MakeManager(2);
    manager.Prebake();
    // Refs rather than pointers, as both objects are gone after the second Prebake; a Step runs
    // before they are tested so that the destruction has taken effect.
    const engine::Ref<engine::GameObject> oldHolder = manager.m_Holder;
    const engine::Ref<engine::GameObject> oldCopy = Children(GroupHolder(manager))[0];

    manager.Prebake();
    engine.Step();
    EXPECT_FALSE(oldHolder);
    EXPECT_FALSE(oldCopy);
    ASSERT_TRUE(manager.m_Holder);
    EXPECT_EQ(Children(GroupHolder(manager)).size(), 2u);
    EXPECT_EQ(manager.AllPools.Find(ePoolItem::Item)->ObjectsInPool.size(), 2u);
    // Baking again replaces the group's pool instead of adding to it: 2 records, not 4.
    EXPECT_EQ(manager.AllPools.size(), 1u);
}

TEST_F(PoolManagerTest, ASpawnedObjectGoesBackUnderItsGroupInactiveAndIsHandedOutAgain) {
    PoolManager& manager = MakeManager(3);
    manager.Prebake();
    engine::GameObject& group = GroupHolder(manager);
    engine::GameObject* firstCopy = Children(group)[0];

    engine::GameObject* spawned = manager.SpawnObject(ePoolItem::Item);
    ASSERT_EQ(spawned, firstCopy);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->GetComponent<PoolProbe>()->awakes, 1);
    EXPECT_EQ(Children(group).size(), 3u) << "a free copy is used before making one";

    // Moves the object out of the group, as its user might, so the parent check below shows that
    // BackToPool puts it back.
    spawned->transform().SetParent(nullptr);
    EXPECT_TRUE(manager.BackToPool(spawned, ePoolItem::Item));
    EXPECT_EQ(spawned->transform().parent(), &group.transform());
    EXPECT_FALSE(spawned->activeSelf());
    EXPECT_TRUE(manager.AllPools.Find(ePoolItem::Item)->ObjectsInPool.Find(spawned)->Free);

    // The returned copy is the first free one in order, ahead of the two not yet used. Its second
    // activation raises enables to 2.
    EXPECT_EQ(manager.SpawnObject(ePoolItem::Item), spawned);
    EXPECT_TRUE(spawned->activeSelf());
    EXPECT_EQ(spawned->GetComponent<PoolProbe>()->enables, 2);
}

TEST_F(PoolManagerTest, SpawningPastTheQuantityMakesNewCopiesUnderTheGroup) {
    PoolManager& manager = MakeManager(2);
    manager.Prebake();
    std::vector<engine::GameObject*> spawned;
    // Two spawns use up the baked copies; the third has to make one, and the pool grows to 3
    // records, none free.
    for (int i = 0; i < 3; ++i) spawned.push_back(manager.SpawnObject(ePoolItem::Item));
    ASSERT_THAT(spawned, ::testing::Each(::testing::NotNull()));
    EXPECT_NE(spawned[0], spawned[1]);
    EXPECT_NE(spawned[1], spawned[2]);
    EXPECT_NE(spawned[0], spawned[2]);
    EXPECT_EQ(spawned[2]->transform().parent(), &GroupHolder(manager).transform());
    EXPECT_TRUE(spawned[2]->activeSelf());
    const Pool& pool = *manager.AllPools.Find(ePoolItem::Item);
    ASSERT_EQ(pool.ObjectsInPool.size(), 3u);
    for (const auto& [object, entry] : pool.ObjectsInPool) EXPECT_FALSE(entry.Free);
}

TEST_F(PoolManagerTest, SpawningFromAGroupWithoutAPoolInstallsOneAndHandsOutItsObject) {
    // No Prebake here: the first spawn has to build holder, group and pool by itself. It makes one
    // object although the quantity is 5, and the second spawn then grows the pool.
    PoolManager& manager = MakeManager(5);
    engine::GameObject* spawned = manager.SpawnObject(ePoolItem::Item);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeSelf());
    EXPECT_EQ(spawned->name(), "Coin");
    engine::GameObject& group = GroupHolder(manager);
    EXPECT_EQ(spawned->transform().parent(), &group.transform());
    EXPECT_EQ(group.transform().parent(), &manager.m_Holder->transform());
    EXPECT_EQ(manager.AllPools.Find(ePoolItem::Item)->ObjectsInPool.size(), 1u) << "one object, not the quantity";

    engine::GameObject* next = manager.SpawnObject(ePoolItem::Item);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, spawned);
}

TEST_F(PoolManagerTest, UnknownGroupsObjectsAndTemplatesChangeNothing) {
    engine::GameObject& object = engine.scene().CreateObject("Manager");
    PoolManager& manager = object.AddComponent<PoolManager>();
    // Counting the scene's objects catches a holder or group left behind by a call that fails.
    const std::size_t objectsBefore = engine.scene().objects().size();
    EXPECT_EQ(manager.SpawnObject(ePoolItem::Item), nullptr) << "no pool and no definition";
    EXPECT_FALSE(manager.PoolInstaller(engine::TemplateRef(), 3, ePoolItem::Item));
    EXPECT_EQ(engine.scene().objects().size(), objectsBefore);

    engine::GameObject& stranger = engine.scene().CreateObject("stranger");
    EXPECT_FALSE(manager.BackToPool(stranger, ePoolItem::Item)) << "no pool";
    manager.PoolItems.Set(ePoolItem::Item, PoolDefinition{coin, 1});
    manager.Prebake();
    EXPECT_FALSE(manager.BackToPool(stranger, ePoolItem::Item)) << "not one of the pool's objects";
    EXPECT_FALSE(manager.BackToPool(nullptr, ePoolItem::Item));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.transform().parent(), nullptr);
}

TEST(PoolManagerAwake, APersistentManagerRemovesItselfWhenAnotherManagerExists) {
    using Type = PoolManager::SceneType;
    struct Case {
        Type type;
        bool otherExists;
        bool kept;
        bool persistent;
    };
    // The manager removes itself in one case, DontDestroy with another manager present. Becoming
    // persistent also detaches it from its parent, so both checks at the end use the same flag.
    const Case cases[] = {
        {Type::OnceLoad, false, true, false},
        {Type::DontDestroy, false, true, true},
        {Type::OnceLoad, true, true, false},
        {Type::DontDestroy, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "DontDestroy " << (k.type == Type::DontDestroy) << ", other "
                                        << k.otherExists);
        // A new engine for each case, so that managers of an earlier case do not count as the
        // other one.
        engine::Engine engine;
        if (k.otherExists) {
            // One that has not woken yet, so it is not the cached instance.
            engine::GameObject& sleeping = engine.scene().CreateObject("sleeping");
            // Deactivated before the component is added, so that adding it does not wake it.
            sleeping.SetActive(false);
            sleeping.AddComponent<PoolManager>();
        }
        engine::GameObject& parent = engine.scene().CreateObject("parent");
        engine::GameObject& object = engine.scene().CreateObject("manager", &parent.transform());
        // Declared outside the batch: the manager wakes when the block closes, and the Ref then
        // tells whether the component survived.
        engine::Ref<PoolManager> manager;
        {
            engine::Scene::Batch batch(engine.scene());
            PoolManager& added = object.AddComponent<PoolManager>();
            added.TypeLoad = k.type;
            manager = added;
        }
        const engine::Ref<engine::GameObject> objectRef = object;
        engine.Step();
        EXPECT_EQ(static_cast<bool>(manager), k.kept);
        ASSERT_TRUE(objectRef) << "only the component goes";
        EXPECT_EQ(object.persistent(), k.persistent);
        EXPECT_EQ(object.transform().parent() == nullptr, k.persistent);
    }
}

TEST_F(PoolManagerTest, APersistentManagerSurvivesALoadAndTheNewSceneCopyIsRemoved) {
    const engine::TemplateRef pools = content.LoadTemplate("templates/Pools.json");
    engine::GameObject* first = engine::Instantiate(pools);
    ASSERT_NE(first, nullptr);
    const engine::Ref<PoolManager> kept = first->GetComponent<PoolManager>();
    engine.scene().Clear(true);

    // The first manager has woken and is the cached instance, so the whole second object goes. In
    // the table test above the other manager was asleep, and the object stayed while its component
    // went.
    const engine::Ref<engine::GameObject> second = engine::Instantiate(pools);
    ASSERT_TRUE(second);
    engine.Step();
    EXPECT_FALSE(second);
    ASSERT_TRUE(kept);
    EXPECT_EQ(PoolManager::Instance(), kept.get());
}

}  // namespace
