/*
 * Exercises Pool and the per-type AbstactPoolManager with real scene objects, many of them made by
 * a counting factory. A pool holds one record per object with a Free flag: creating registers a
 * free object, GetFromPool marks the first free one as in use or makes another, and BackToPool
 * frees it again. The counter and the flags show whether an object was reused or made. Objects
 * live in an engine's scene, so each test builds an Engine before its pools.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/core/AbstactPoolManager.h"
#include "game/core/Pool.h"

using ::testing::ElementsAre;

namespace {

// Makes named scene objects and counts them.
struct Maker {
    std::string prefix;
    int made = 0;
    // The lambda keeps a pointer to this Maker, so the Maker must be neither moved nor destroyed
    // while the factory may still be called. made++ gives the old value to the name: with prefix
    // "pre" the first object is pre0 and made becomes 1.
    PoolFactory Factory() {
        return [this]() -> engine::GameObject* { return &engine::CreateObject(prefix + std::to_string(made++)); };
    }
};

// The flags come out in the order the objects were registered, so their position tells which
// object is in use.
std::vector<bool> FreeFlags(const Pool& pool) {
    std::vector<bool> flags;
    for (const auto& [object, item] : pool.ObjectsInPool) flags.push_back(item.Free);
    return flags;
}

TEST(Pool, PreCreatedObjectsAreFreeAndHandedOutInOrderBeforeNewOnesAreMade) {
    engine::Engine engine;
    Maker maker{"pre"};
    Pool pool(maker.Factory(), 2);
    EXPECT_EQ(maker.made, 2);
    EXPECT_THAT(FreeFlags(pool), ElementsAre(true, true));

    engine::GameObject* first = pool.GetFromPool();
    engine::GameObject* second = pool.GetFromPool();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "pre0");
    EXPECT_EQ(second->name(), "pre1");
    EXPECT_EQ(maker.made, 2) << "nothing new while a pre-created object is free";
    EXPECT_THAT(FreeFlags(pool), ElementsAre(false, false));
}

TEST(Pool, WhenEveryObjectIsInUseANewOneIsMadeAndHandedOut) {
    engine::Engine engine;
    engine::GameObject& a = engine.scene().CreateObject("a");
    // A pool built from existing objects has no factory of its own, which is why one is passed to
    // GetFromPool below.
    Pool pool(std::vector<engine::Ref<engine::GameObject>>{a});
    EXPECT_THAT(FreeFlags(pool), ElementsAre(true));
    ASSERT_EQ(pool.GetFromPool(), &a);

    Maker maker{"new"};
    engine::GameObject* made = pool.GetFromPool(maker.Factory());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "new0");
    EXPECT_TRUE(pool.Contains(made));
    EXPECT_THAT(FreeFlags(pool), ElementsAre(false, false)) << "the new object is handed out, so in use";

    engine::GameObject* next = pool.GetFromPool(maker.Factory());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, made);
    EXPECT_EQ(maker.made, 2);
}

TEST(Pool, TheStoredFactoryWinsOverTheOneGiven) {
    engine::Engine engine;
    Maker stored{"stored"}, given{"given"};
    // A count of 0 makes nothing up front, so the first request has to choose between the two
    // factories.
    Pool pool(stored.Factory(), 0);
    EXPECT_EQ(pool.ObjectsInPool.size(), 0u);
    engine::GameObject* made = pool.GetFromPool(given.Factory());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "stored0");
    EXPECT_EQ(given.made, 0);
}

TEST(Pool, CreateNewObjectRegistersAFreeObjectAndNothingWithoutAFactoryOrObject) {
    engine::Engine engine;
    Pool pool;
    EXPECT_EQ(pool.CreateNewObject(), nullptr);
    // A factory that returns null must not leave a record behind; the empty check below covers
    // these three calls together.
    EXPECT_EQ(pool.CreateNewObject([]() -> engine::GameObject* { return nullptr; }), nullptr);
    EXPECT_EQ(pool.GetFromPool(), nullptr);
    EXPECT_TRUE(pool.ObjectsInPool.empty());

    Maker maker{"m"};
    // Unlike GetFromPool, this registers the object without handing it out, so it stays free and
    // the next request returns it.
    engine::GameObject* made = pool.CreateNewObject(maker.Factory());
    ASSERT_NE(made, nullptr);
    EXPECT_THAT(FreeFlags(pool), ElementsAre(true));
    EXPECT_EQ(pool.GetFromPool(), made);
}

TEST(Pool, BackToPoolFreesARegisteredObjectAndIgnoresAnyOther) {
    engine::Engine engine;
    Maker maker{"o"};
    Pool pool(maker.Factory(), 3);
    engine::GameObject* first = pool.GetFromPool();
    engine::GameObject* second = pool.GetFromPool();
    const std::vector<bool> before = FreeFlags(pool);
    ASSERT_THAT(before, ElementsAre(false, false, true));

    engine::GameObject& stranger = engine.scene().CreateObject("stranger");
    EXPECT_FALSE(pool.BackToPool(stranger));
    EXPECT_FALSE(pool.BackToPool(nullptr));
    EXPECT_EQ(FreeFlags(pool), before);
    EXPECT_EQ(pool.ObjectsInPool.size(), 3u);

    // The second record becomes free again and comes before the third, so it is handed out next;
    // the request after that gets the third, and made stays at 3.
    EXPECT_TRUE(pool.BackToPool(second));
    EXPECT_THAT(FreeFlags(pool), ElementsAre(false, true, true));
    EXPECT_EQ(pool.GetFromPool(), second);
    EXPECT_NE(pool.GetFromPool(), first);
    EXPECT_EQ(maker.made, 3);
}

TEST(Pool, AnObjectDestroyedFromOutsideIsNeverHandedOut) {
    engine::Engine engine;
    Maker maker{"o"};
    Pool pool(maker.Factory(), 2);
    // Refers to the object that would be handed out next. Once it is destroyed, GetFromPool passes
    // over it and drops its record, leaving o1 alone.
    engine::Ref<engine::GameObject> first = (*pool.ObjectsInPool.begin()).second.ItemObject;
    engine::Destroy(*first);
    engine.Step();
    engine::GameObject* handed = pool.GetFromPool();
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->name(), "o1");
    EXPECT_EQ(pool.ObjectsInPool.size(), 1u);
}

// Tag types: AbstactPoolManager keeps its pools per type, so the two tests below do not share any,
// and Untouched must stay without one.
struct Coins {};
struct Gems {};
struct Untouched {};

TEST(AbstactPoolManager, TheFirstRequestMakesThePoolWithOneFreeObjectAndHandsItOut) {
    engine::Engine engine;
    using Manager = AbstactPoolManager<Coins>;
    Manager::AllPools() = {};  // the pools live as long as the process; a repeated run starts from none
    Maker maker{"coin"};
    engine::GameObject* first = Manager::GetFromPool(ePoolItem::Item, Coins{}, maker.Factory());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(maker.made, 1);
    EXPECT_THAT(FreeFlags(*Manager::AllPools().Find(ePoolItem::Item)), ElementsAre(false));

    Maker unused{"unused"};
    engine::GameObject* second = Manager::GetFromPool(ePoolItem::Item, Coins{}, unused.Factory());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(maker.made, 2) << "later objects come from the pool's own factory";
    EXPECT_EQ(unused.made, 0);

    EXPECT_TRUE(Manager::BackToPool(ePoolItem::Item, first));
    EXPECT_EQ(Manager::GetFromPool(ePoolItem::Item, Coins{}, unused.Factory()), first);
    EXPECT_TRUE(AbstactPoolManager<Untouched>::AllPools().empty()) << "each type has its own pools";
}

TEST(AbstactPoolManager, InstalledObjectsAreFreeAndUnknownObjectsOrGroupsAreIgnored) {
    engine::Engine engine;
    using Manager = AbstactPoolManager<Gems>;
    engine::GameObject& a = engine.scene().CreateObject("a");
    engine::GameObject& b = engine.scene().CreateObject("b");
    engine::GameObject& stranger = engine.scene().CreateObject("stranger");
    EXPECT_FALSE(Manager::BackToPool(ePoolItem::Item, a)) << "no pool yet";

    Manager::PoolInstaller(ePoolItem::Item, {a, b});
    Maker maker{"gem"};
    EXPECT_EQ(Manager::GetFromPool(ePoolItem::Item, Gems{}, maker.Factory()), &a);
    EXPECT_EQ(Manager::GetFromPool(ePoolItem::Item, Gems{}, maker.Factory()), &b);
    // The given factory is not used, although Pool::GetFromPool would take one: the manager does
    // not fall back on it once the group has a pool.
    EXPECT_EQ(Manager::GetFromPool(ePoolItem::Item, Gems{}, maker.Factory()), nullptr)
        << "a pool of existing objects has no factory of its own";
    EXPECT_EQ(maker.made, 0);
    EXPECT_FALSE(Manager::BackToPool(ePoolItem::Item, stranger));
    EXPECT_TRUE(Manager::BackToPool(ePoolItem::Item, b));
    EXPECT_EQ(Manager::GetFromPool(ePoolItem::Item, Gems{}, maker.Factory()), &b);
}

}  // namespace
