/*
 * Exercises EffectPool, which lends copies of a template, takes them back after their life or on
 * request, and hands them out again. Tests go through the static Spawn, Release and Retire, and
 * use Instance to count copies built and copies lent. Returned copies stay in the scene as
 * inactive objects, so pointer equality shows reuse and activeInHierarchy shows whether a copy is
 * lent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/EffectPool.h"

namespace {

engine::EngineOptions WithEffectTemplates() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/pools";
    return options;
}

class EffectPoolTest : public ::testing::Test {
protected:
    // Must stay declared before `spark`, whose initializer loads the template through this
    // engine's content; members are initialized in declaration order.
    engine::Engine engine{WithEffectTemplates()};
    engine::TemplateRef spark = engine.Find<engine::Content>()->LoadTemplate("templates/Spark.json");
};

TEST_F(EffectPoolTest, ACopyGoesBackAfterItsLifeAndIsReusedInsteadOfANewOne) {
    engine::GameObject* first = EffectPool::Spawn(spark, {1, 2, 3}, engine::IdentityQuat(), 0.5f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().position(), engine::Vec3(1, 2, 3));

    engine.RunFrames(20);  // a third of a second: still shown
    EXPECT_TRUE(first->activeInHierarchy());
    // Forty frames in all, about 0.667 s, which is past the 0.5 s life.
    engine.RunFrames(20);
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_EQ(EffectPool::Instance()->InUse(), 0u);

    engine::GameObject* again = EffectPool::Spawn(spark, {4, 0, 0}, engine::IdentityQuat(), 0.5f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(EffectPool::Instance()->CopiesOf(spark), 1u);
    EXPECT_EQ(again->transform().position(), engine::Vec3(4, 0, 0));
}

TEST_F(EffectPoolTest, CopiesInUseAreNotHandedOutTwice) {
    engine::GameObject* a = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 1.0f);
    engine::GameObject* b = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 1.0f);
    EXPECT_NE(a, b);
    EXPECT_EQ(EffectPool::Instance()->CopiesOf(spark), 2u);
    EXPECT_EQ(EffectPool::Instance()->InUse(), 2u);
}

TEST_F(EffectPoolTest, AReusedCopyStartsFromItsTemplateScaleAndFreshParticles) {
    engine::GameObject* first = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 0.0f);
    ASSERT_NE(first, nullptr);
    // Enlarged on purpose, so that a scale of 1 after the next Spawn proves the reset.
    first->transform().SetLocalScale(engine::Vec3(3.0f));
    const auto* particles = first->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->particles().size(), 5u);
    EffectPool::Release(*first);
    EXPECT_FALSE(first->activeInHierarchy());

    engine::GameObject* again = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 0.0f);
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->transform().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(particles->particles().size(), 5u);  // one burst again, not ten
}

TEST_F(EffectPoolTest, ACopyLentToAParentThatIsDestroyedIsReplaced) {
    engine::GameObject& holder = engine.scene().CreateObject("Enemy");
    engine::GameObject* lent = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 0.0f, &holder.transform());
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->transform().parent(), &holder.transform());
    engine.scene().Destroy(holder);
    // The lent copy is a child and goes with its parent. The count of 1 after the next Spawn shows
    // that the pool dropped the dead copy instead of counting or lending it.
    engine.Step();
    engine::GameObject* next = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 0.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(EffectPool::Instance()->CopiesOf(spark), 1u);
}

TEST_F(EffectPoolTest, CopiesMadeAheadAreLentAsleepUntilThenAndOnlyMoreAreBuilt) {
    EffectPool& pool = *EffectPool::Instance();
    pool.Reserve(spark, 3);
    EXPECT_EQ(pool.CopiesOf(spark), 3u);
    EXPECT_EQ(pool.InUse(), 0u);
    // Reserve takes a total, not an addition: asking for 2 with 3 present builds nothing and
    // removes nothing.
    pool.Reserve(spark, 2);
    EXPECT_EQ(pool.CopiesOf(spark), 3u) << "never fewer than it has";
    std::vector<engine::GameObject*> lent;
    for (int i = 0; i < 3; ++i) lent.push_back(EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 1.0f));
    EXPECT_EQ(pool.CopiesOf(spark), 3u);
    for (engine::GameObject* copy : lent) {
        ASSERT_NE(copy, nullptr);
        // No frame has run since Spawn, so the burst of 5 must be emitted during the lending
        // itself.
        EXPECT_EQ(copy->GetComponent<engine::ParticleSystem>()->particles().size(), 5u) << "woken at its lending";
    }
    // All three reserved copies are still out, so this call has to build a fourth.
    EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 1.0f);
    EXPECT_EQ(pool.CopiesOf(spark), 4u);
}

TEST_F(EffectPoolTest, RetireSendsACopyBackAndDestroysAnythingElse) {
    // A life of 0 sets no time limit: the copy stays out until something returns it, here Retire.
    engine::GameObject* lent = EffectPool::Spawn(spark, {}, engine::IdentityQuat(), 0.0f);
    ASSERT_NE(lent, nullptr);
    engine::GameObject& own = engine.scene().CreateObject("Own");
    // The Ref turns false once its object is destroyed, which the plain reference could not tell.
    const engine::Ref<engine::GameObject> ownRef(own);
    EffectPool::Retire(*lent, 0.25f);
    EffectPool::Retire(own, 0.25f);
    // Ten frames are about 0.167 s, short of the 0.25 s delay; twenty are about 0.333 s, past it.
    engine.RunFrames(10);
    EXPECT_TRUE(lent->activeInHierarchy());
    EXPECT_TRUE(ownRef);
    engine.RunFrames(10);
    EXPECT_FALSE(lent->activeInHierarchy());
    EXPECT_EQ(EffectPool::Instance()->CopiesOf(spark), 1u) << "back, not destroyed";
    EXPECT_FALSE(ownRef) << "not the pool's: destroyed";
}

TEST_F(EffectPoolTest, AnEmptyTemplateGivesNothing) {
    EXPECT_EQ(EffectPool::Spawn(engine::TemplateRef{}, {}, engine::IdentityQuat(), 1.0f), nullptr);
}

}  // namespace
