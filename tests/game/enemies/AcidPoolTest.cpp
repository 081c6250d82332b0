/*
 * Runs acid pools against a player, a train and a trap, and checks whom they hurt, how often, and
 * how they look over their life. A pool deals damage every half second for its duration, then
 * stays one more second before it goes. Its fields are set after it is made and before the next
 * Step, which starts it. The last test takes pools from EffectPool, where one object is used again
 * and has to shed its earlier state.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "game/core/EffectPool.h"
#include "game/enemies/AcidPool.h"
#include "tests/game/enemies/HazardRig.h"

namespace {

class AcidPoolRun : public HazardRig {
protected:
    // A pool of the fixture at the origin, started on the next Step.
    AcidPool& PourPool(AcidPool::TargetType target, float duration = 2.0f, float damagePerSecond = 5.0f) {
        // The fields below can still be set because the pool reads them only once it starts on the
        // next Step.
        engine::GameObject* made = engine::Instantiate(pool, engine::Vec3(0.0f), engine::IdentityQuat());
        AcidPool* acid = made->GetComponent<AcidPool>();
        acid->targetType = target;
        acid->duration = duration;
        acid->damagePerSecond = damagePerSecond;
        return *acid;
    }
};

struct AcidPoolCase {
    AcidPool::TargetType target;
    bool player, train, trap;
};

TEST_F(AcidPoolRun, HurtsOnlyItsTargetKindTwiceASecondUntilItsDurationEnds) {
    const AcidPoolCase cases[] = {{AcidPool::TargetType::Player, true, false, false},
                                  {AcidPool::TargetType::Train, false, true, false},
                                  {AcidPool::TargetType::Trap, false, false, true},
                                  {AcidPool::TargetType::Any, true, true, true}};
    PlayerStates& player = MakePlayer();
    TrainStates& train = MakeTrain(engine::Vec3(-1.0f, 0.0f, 0.0f));
    TrapHealth& trap = MakeTrap(engine::Vec3(0.0f, 0.0f, 1.0f));
    for (const AcidPoolCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.target));
        PlacePlayer(player, engine::Vec3(1.0f, 0.0f, 0.0f));
        // The same three targets serve every case, so their health is restored before each pool.
        player.currentHealth = train.currentHealth = trap.currentHealth = 100.0f;
        PourPool(c.target);
        // Outlasts the 2 s of damage and the extra second, so no pool is left to hurt anyone in
        // the next case.
        Wait(3.5f);
        // Ticks at 0, 0.5, 1 and 1.5 s, and at 2 s when the frame clock lands inside the duration.
        const auto expectHurt = [](bool hurt, float health) {
            // A tick takes 5 × 0.5 = 2.5 health: four ticks leave 90, five leave 87.5.
            if (hurt) EXPECT_TRUE(health == 90.0f || health == 87.5f) << health;
            else EXPECT_FLOAT_EQ(health, 100.0f);
        };
        expectHurt(c.player, player.currentHealth);
        expectHurt(c.train, train.currentHealth);
        expectHurt(c.trap, trap.currentHealth);
    }
}

TEST_F(AcidPoolRun, TicksEveryHalfSecondAndHurtsAnObjectWithTwoCollidersOnce) {
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(0.5f, 0.0f, 0.0f));
    // A second collider on the same object, also inside the pool. Counting colliders instead of
    // objects would take 5 health a tick.
    player.gameObject().AddComponent<engine::SphereCollider>().center = engine::Vec3(0.3f, 0.0f, 0.0f);
    PourPool(AcidPool::TargetType::Player, 5.0f, 5.0f);
    engine_->Step();
    EXPECT_FLOAT_EQ(player.currentHealth, 97.5f) << "the first tick lands at once, once for the whole object";
    // Stays just short of the second tick; the next 0.1 s carries the clock past it.
    Wait(0.45f);
    EXPECT_FLOAT_EQ(player.currentHealth, 97.5f);
    Wait(0.1f);
    EXPECT_FLOAT_EQ(player.currentHealth, 95.0f);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(player.currentHealth, 90.0f);
}

TEST_F(AcidPoolRun, SomeoneOutsideItsRadiusIsLeftAlone) {
    PlayerStates& player = MakePlayer();
    // The player's nearest point is 3 − 0.5 = 2.5 away, beyond the pool's radius of 2.
    PlacePlayer(player, engine::Vec3(3.0f, 0.0f, 0.0f));  // radius 2, collider radius 0.5
    PourPool(AcidPool::TargetType::Any);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f);
}

TEST_F(AcidPoolRun, GrowsInThenShrinksAndFadesOverItsLastSecondAndGoes) {
    AcidPool& acid = PourPool(AcidPool::TargetType::Any, 2.0f);
    engine::GameObject& object = acid.gameObject();
    engine_->Step();
    EXPECT_LT(object.transform().localScale().x, 0.5f) << "starts small";
    Wait(0.6f);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f);
    Wait(0.9f);  // 0.5 s of damage left
    // About 1.5 s in, halfway through the last second: a quarter of the size and half of the alpha
    // are gone.
    EXPECT_NEAR(object.transform().localScale().x, 0.75f, 0.02f);
    engine::MaterialInstance& material = object.GetComponent<engine::MeshRenderer>()->materials().front();
    EXPECT_NEAR(material.GetColor("_Color").a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(material.GetColor("_BaseColor").a, 1.0f) << "only the _Color property fades";
    Wait(0.7f);
    // About 2.2 s in, the duration is over and the count rests at 0, while the object itself is
    // still there.
    EXPECT_FLOAT_EQ(acid.SecondsLeft(), 0.0f);
    EXPECT_GE(object.transform().localScale().x, 0.0f);
    Wait(0.9f);
    EXPECT_EQ(Count("Pool"), 0) << "gone a second after its damage ends";
}

TEST_F(AcidPoolRun, APuddleLentAgainStartsAfreshWithItsNewValues) {
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(0.5f, 0.0f, 0.0f));
    const auto pour = [this](float duration, float damagePerSecond) {
        // Lent for its duration plus one second, the same life a pool has when it is not lent.
        engine::GameObject* made = EffectPool::Spawn(pool, engine::Vec3(0.0f), engine::IdentityQuat(), duration + 1.0f);
        AcidPool* acid = made ? made->GetComponent<AcidPool>() : nullptr;
        if (acid) {
            acid->targetType = AcidPool::TargetType::Player;
            acid->duration = duration;
            acid->damagePerSecond = damagePerSecond;
        }
        return acid;
    };
    AcidPool* first = pour(1.0f, 4.0f);
    ASSERT_NE(first, nullptr);
    Wait(2.2f);
    EXPECT_EQ(Count("Pool"), 0);
    player.currentHealth = 100.0f;

    AcidPool* second = pour(3.0f, 10.0f);
    // The copy keeps its component and material, so the size, alpha and timer checked below must
    // be reset by the pool itself.
    ASSERT_EQ(second, first) << "the same copy";
    engine_->Step();
    EXPECT_LT(second->transform().localScale().x, 0.5f) << "grows in again";
    EXPECT_NEAR(second->SecondsLeft(), 3.0f, 0.05f);
    const engine::MaterialInstance& material = second->GetComponent<engine::MeshRenderer>()->materials().front();
    EXPECT_FLOAT_EQ(material.GetColor("_Color").a, 1.0f) << "no longer faded";
    // 10 × 0.5 = 5 health; at the old rate of 4 the player would stand at 98.
    EXPECT_FLOAT_EQ(player.currentHealth, 95.0f) << "its first tick, at the new rate";
    Wait(2.5f);
    // The first loan lasted 2 s, this one lasts 4 s. A leftover timer would have taken the pool
    // away by now.
    EXPECT_EQ(Count("Pool"), 1) << "still out: its new life is longer";
}

}  // namespace
