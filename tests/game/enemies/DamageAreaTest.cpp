/*
 * Sets off one blast among a player, a train, traps and an enemy, and checks who is hurt and
 * pushed. A blast is made from the fixture, scaled and given its target, and does its work on the
 * next Step. It takes its radius from its scale, hits each object once, and lingers half a second
 * without further effect. The target kind decides between the player's side and the enemies, and
 * passive mode shields a player or a train.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "game/actors/PlayerMode.h"
#include "game/actors/TrainMode.h"
#include "game/enemies/DamageArea.h"
#include "tests/game/enemies/HazardRig.h"

namespace {

using Target = EnemyAIController::TargetPriority;

class DamageAreaRun : public HazardRig {
protected:
    // The fixture's blast at the origin, scale 6 (radius 3), damage 20, push 4; it acts on the next Step.
    DamageArea& Blast(Target target) {
        engine::GameObject* made = engine::Instantiate(area, engine::Vec3(0.0f), engine::IdentityQuat());
        made->transform().SetLocalScale(engine::Vec3(6.0f));
        DamageArea* blast = made->GetComponent<DamageArea>();
        blast->damage = 20.0f;
        blast->pushForce = 4;
        blast->targetType = target;
        return *blast;
    }
};

struct DamageAreaCase {
    Target target;
    bool hurtsPlayerSide;
    bool hurtsEnemies;
};

TEST_F(DamageAreaRun, HurtsAndPushesEachKindInsideOnceByItsTarget) {
    // Random, Player and Train all hurt the whole player side, traps included; only Enemies turns
    // the blast on the enemies instead.
    const DamageAreaCase cases[] = {{Target::Random, true, false},
                                    {Target::Player, true, false},
                                    {Target::Train, true, false},
                                    {Target::Enemies, false, true}};
    PlayerStates& player = MakePlayer();
    TrainStates& train = MakeTrain(engine::Vec3(-2.0f, 0.0f, 0.0f));
    TrapHealth& trap = MakeTrap(engine::Vec3(0.0f, 0.0f, 2.0f));
    TrapHealth& farTrap = MakeTrap(engine::Vec3(0.0f, 0.0f, 4.0f));
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f, 0.0f, -2.0f));
    // The damage an enemy takes varies, so a fixed seed makes each run the same.
    engine::Random::Source().Seed(3);
    for (const DamageAreaCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.target));
        // Raised by 1 so that the push has a height to drop. At a distance of about 2.24 the
        // player is still within the radius of 3.
        PlacePlayer(player, engine::Vec3(2.0f, 1.0f, 0.0f));
        player.currentHealth = train.currentHealth = trap.currentHealth = enemy.currentHealth = 100.0f;
        PlayerController& mover = *player.GetComponent<PlayerController>();
        mover.pushForce = enemy.pushForce = engine::Vec3(0.0f);
        // Pushes outlast the blast that gave them, so they are cleared or the next case would see
        // them.
        mover.isPushed = enemy.isPushed = false;
        DamageArea& blast = Blast(c.target);
        engine_->Step();
        EXPECT_FLOAT_EQ(blast.radius, 3.0f) << "half its x scale";
        const float side = c.hurtsPlayerSide ? 80.0f : 100.0f;
        EXPECT_FLOAT_EQ(player.currentHealth, side);
        EXPECT_FLOAT_EQ(train.currentHealth, side);
        EXPECT_FLOAT_EQ(trap.currentHealth, side);
        EXPECT_FLOAT_EQ(farTrap.currentHealth, 100.0f) << "outside the radius";
        EXPECT_EQ(mover.isPushed, c.hurtsPlayerSide);
        if (c.hurtsPlayerSide) {
            EXPECT_GT(mover.pushForce.x, 0.0f) << "away from the centre";
            EXPECT_FLOAT_EQ(mover.pushForce.y, 0.0f) << "flat";
        }
        if (c.hurtsEnemies) {
            // An enemy loses either 20 or 30 of its 100 health, so both results are accepted.
            EXPECT_TRUE(enemy.currentHealth == 80.0f || enemy.currentHealth == 70.0f) << enemy.currentHealth;
            EXPECT_TRUE(enemy.isPushed);
            // The enemy stands at z = −2, so away from the centre means further down the z axis.
            EXPECT_LT(enemy.pushForce.z, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(enemy.currentHealth, 100.0f);
        }
        const float after = player.currentHealth;
        Wait(0.4f);
        EXPECT_FLOAT_EQ(player.currentHealth, after) << "it acts once";
        // With the 0.4 s before it this passes the half second, and the area is gone before the
        // next case adds its own.
        Wait(0.2f);
        EXPECT_EQ(Count("Area"), 0) << "gone after half a second";
    }
}

TEST_F(DamageAreaRun, AnObjectWithTwoCollidersInsideIsHitOnce) {
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(1.0f, 0.0f, 0.0f));
    player.gameObject().AddComponent<engine::SphereCollider>().center = engine::Vec3(0.5f, 0.0f, 0.0f);
    Blast(Target::Player);
    engine_->Step();
    // One hit of 20; a hit for each collider would leave 60.
    EXPECT_FLOAT_EQ(player.currentHealth, 80.0f);
}

TEST_F(DamageAreaRun, APassivePlayerOrTrainIsNeitherHurtNorPushed) {
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(1.0f, 0.0f, 0.0f));
    TrainStates& train = MakeTrain(engine::Vec3(-1.0f, 0.0f, 0.0f));
    player.currentMode = PlayerMode::Passive;
    train.currentMode = TrainMode::Passive;
    // Random hurts both of them in the first test, so here only their mode can spare them.
    Blast(Target::Random);
    engine_->Step();
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(train.currentHealth, 100.0f);
    EXPECT_FALSE(player.GetComponent<PlayerController>()->isPushed);
}

TEST_F(DamageAreaRun, SomethingAtItsVeryCentreIsHurtWithoutAPush) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f));
    Blast(Target::Enemies);
    engine_->Step();
    EXPECT_LT(enemy.currentHealth, 100.0f);
    // The offset from the centre is zero, and normalising it would divide by zero and spoil the
    // enemy's movement.
    EXPECT_EQ(enemy.pushForce, engine::Vec3(0.0f)) << "no direction, and no NaN";
}

}  // namespace
