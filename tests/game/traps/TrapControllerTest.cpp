/*
 * Puts single traps and enemies into a running scene, lets game time pass, and reads the outcome
 * from enemy health, the trap's lastFireTime and the effect objects left in the scene.
 * lastFireTime starts below zero and takes the current game time when a trap goes off, so an
 * unchanged value proves that nothing fired. A second fixture loads the game's own tuning and only
 * initialises its traps, without running a frame. The grenade's arc is a static function and is
 * checked as plain arithmetic against the ballistic formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/traps/TrapController.h"
#include "tests/game/traps/TrapRig.h"

namespace {

// Adds nothing to the rig; it gives these tests a suite name of their own.
class TrapControllerRun : public TrapRig {};

enum class Effect { Damages, Slows };

struct KindCase {
    TrapType type;
    float inside;  // distance in front of the trap of the enemy it should reach
    Effect effect;
};

// Runs the same scene once per trap type: one enemy inside the trap's area, one 5 units beyond its
// range on the other side. The near enemy is made 500 units away and moved in afterwards, so that
// traps working by trigger see it enter.
TEST_F(TrapControllerRun, EachKindReachesAnEnemyInItsAreaAndNotOneOutside) {
    const KindCase cases[] = {
        {TrapType::SpikeTrap, 1.0f, Effect::Damages},      {TrapType::SlowTrap, 1.0f, Effect::Slows},
        {TrapType::Turret, 6.0f, Effect::Damages},         {TrapType::ArrowShooter, 6.0f, Effect::Damages},
        {TrapType::GrenadeLauncher, 1.5f, Effect::Damages}, {TrapType::FlameThrower, 5.0f, Effect::Damages},
        {TrapType::EletricTrap, 6.0f, Effect::Damages},    {TrapType::MachineGun, 6.0f, Effect::Damages},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // Emptied for each case, or the previous trap and its enemies would take part in this one.
        engine_->scene().Clear(false);
        TrapController& trap = MakeTrap(c.type);
        // Held through a Ref because the strikes may remove the enemy during the wait. The slow
        // case asserts that it is still there before reading its fields.
        const engine::Ref<EnemyAIController> near(MakeEnemy(engine::Vec3(0.0f, 0.0f, 500.0f), "Near"));
        EnemyAIController& far = MakeEnemy(engine::Vec3(0.0f, 0.0f, -(trap.range + 5.0f)), "Far");
        near->transform().SetPosition(engine::Vec3(0.0f, 0.0f, c.inside));
        Wait(1.5f);
        if (c.effect == Effect::Slows) {
            ASSERT_TRUE(near);
            EXPECT_TRUE(near->isSlowEffectActive);
            EXPECT_FLOAT_EQ(near->currentHealth, 100.0f) << "a slow trap deals no damage";
        } else {
            EXPECT_LT(HealthOf(near), 100.0f);
        }
        EXPECT_FLOAT_EQ(far.currentHealth, 100.0f);
        EXPECT_FALSE(far.isSlowEffectActive);
        EXPECT_GT(trap.lastFireTime, 0.0f) << "it went off";
        // Its own strikes, its shots and its grenade's blast are all put down to it.
        EXPECT_GE(trap.hitCount(), 1);
        // Both sides are booleans: a slow trap must count its hits yet report no damage, while
        // every other kind must report some.
        EXPECT_EQ(trap.damageDealt() > 0.0f, c.effect == Effect::Damages);
    }
}

// The second entry comes about 0.3 s into the run, well inside the 1 s cooldown set here. A slow
// trap ignores that cooldown and strikes again; a spike does not, so its enemy has lost one
// strike's 10 health at the end.
TEST_F(TrapControllerRun, ASlowTrapStrikesEveryEntryWhileASpikeWaitsForItsCooldown) {
    struct Case {
        TrapType type;
        int strikes;
    };
    for (const Case c : {Case{TrapType::SlowTrap, 2}, Case{TrapType::SpikeTrap, 1}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        engine_->scene().Clear(false);
        TrapController& trap = MakeTrap(c.type, engine::Vec3(0.0f), [](TrapController& t) { t.damage = 10.0f; });
        trap.fireRate = 1.0f;
        EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f, 0.0f, 10.0f));
        enemy.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 1.0f));
        Wait(0.1f);
        const float first = trap.lastFireTime;
        EXPECT_GT(first, 0.0f) << "struck on entering";
        Wait(0.1f);
        // Compared for exact equality, since any new strike would overwrite the time.
        EXPECT_EQ(trap.lastFireTime, first) << "nothing while it stays inside";
        enemy.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 10.0f));
        Wait(0.1f);
        enemy.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 1.0f));
        Wait(0.1f);
        EXPECT_EQ(trap.lastFireTime > first, c.strikes == 2) << "entering again within the cooldown";
        if (c.type == TrapType::SlowTrap) {
            EXPECT_FLOAT_EQ(enemy.currentHealth, 100.0f);
            EXPECT_TRUE(enemy.isSlowEffectActive);
        } else {
            EXPECT_TRUE(Lost(enemy, 10.0f));
        }
    }
}

// The game's own tuning, on bare traps.
class ShippedTrapTuning : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
    }
    // The type and the configured damage are set before ForceInitializeOnly(), which then fills in
    // the tuned values for level 1.
    TrapController& MakeTrap(TrapType type, float configuredDamage = 20.0f) {
        TrapController& trap = engine_->scene().CreateObject("Trap").AddComponent<TrapController>();
        trap.trapType = type;
        trap.damage = configuredDamage;
        trap.ForceInitializeOnly();
        return trap;
    }
    std::unique_ptr<engine::Engine> engine_;
};

// The spike's configured 15 becomes 15 * 4 = 60 after two upgrades. The turret changes at level 2
// only: the third level raises its number but leaves damage, fire rate and range alone.
TEST_F(ShippedTrapTuning, ASpikeAtLevelThreeDealsFourTimesItsDamageAndATurretKeepsItsLevelTwoValues) {
    TrapController& spike = MakeTrap(TrapType::SpikeTrap, 15.0f);
    spike.ImproveTrapBasedOnType();
    spike.ImproveTrapBasedOnType();
    EXPECT_EQ(spike.currentTrapLevel, 3);
    EXPECT_FLOAT_EQ(spike.damage, 60.0f);
    EXPECT_FLOAT_EQ(spike.range, spike.areaOfEffectRadius);

    TrapController& turret = MakeTrap(TrapType::Turret);
    EXPECT_FLOAT_EQ(turret.range, 20.0f) << "its base values";
    turret.ImproveTrapBasedOnType();
    // Kept from level 2 so that the exact comparisons below show that the next upgrade did not
    // touch them.
    const float damage = turret.damage, fireRate = turret.fireRate, range = turret.range;
    turret.ImproveTrapBasedOnType();
    EXPECT_EQ(turret.currentTrapLevel, 3);
    EXPECT_FLOAT_EQ(turret.damage, 50.0f);
    EXPECT_FLOAT_EQ(turret.fireRate, 0.5f);
    EXPECT_FLOAT_EQ(turret.range, 25.0f);
    EXPECT_EQ(turret.damage, damage);
    EXPECT_EQ(turret.fireRate, fireRate);
    EXPECT_EQ(turret.range, range);
}

// How far a lob launched at `v` flies before it is back at its launch height.
float LobReach(engine::Vec3 v, float g) {
    // The lob rises for v.y / |g| seconds and falls for as long, and the flat speed carries it all
    // that time. With v = (0, 10, 10) and g = -9.81 that is 10 * 2 * 10 / 9.81, about 20.4 units.
    return std::sqrt(v.x * v.x + v.z * v.z) * 2.0f * v.y / std::abs(g);
}

// The launch angle grows from 30 degrees towards 45 with the share of the range, and the speed
// follows from sqrt(d * |g| / sin(2 * angle)) * m. The flat distance d is held between 1 and the
// range before either is worked out.
TEST_F(TrapControllerRun, AGrenadeAimedCloserThanOneUnitIsLobbedAsIfAtOne) {
    const float g = -9.81f, m = 0.82f;
    const engine::Vec3 v = TrapController::ArcVelocity(engine::Vec3(0.0f), engine::Vec3(0.5f, 3.0f, 0.0f), 30.0f, g, m);
    // The target is 0.5 away on the flat, which counts as 1 of 30. The angle is therefore 30 + 15
    // / 30 = 30.5 degrees and the speed about 2.75.
    const float t = 1.0f / 30.0f;
    const float angle = 30.0f + 15.0f * t;
    const float speed = std::sqrt(9.81f / std::sin(glm::radians(2.0f * angle))) * m;
    EXPECT_NEAR(glm::length(v), speed, 1e-4f);
    EXPECT_NEAR(glm::degrees(std::atan2(v.y, v.x)), angle, 1e-3f) << "along the flat offset, the height ignored";
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);

    // A target 50 away counts as 30, the full share, so the angle is 45 degrees and sin(2 * angle)
    // is 1, which leaves sqrt(30 * 9.81) * m, about 14.07.
    const engine::Vec3 full =
        TrapController::ArcVelocity(engine::Vec3(0.0f), engine::Vec3(0.0f, 0.0f, -50.0f), 30.0f, g, m);
    EXPECT_NEAR(glm::degrees(std::atan2(full.y, -full.z)), 45.0f, 1e-3f) << "beyond range: as at full range";
    EXPECT_NEAR(glm::length(full), std::sqrt(30.0f * 9.81f) * m, 1e-3f);

    // Straight above there is no flat direction to normalise, so the flat parts must come out as
    // exact zeros and not as NaN.
    const engine::Vec3 above =
        TrapController::ArcVelocity(engine::Vec3(1.0f), engine::Vec3(1.0f, 5.0f, 1.0f), 30.0f, g, m);
    EXPECT_EQ(above.x, 0.0f);
    EXPECT_EQ(above.z, 0.0f);
    EXPECT_GT(above.y, 0.0f) << "straight up for a target overhead";
}

// The strength is 1 here because reach goes with the square of the speed: at 0.82 a lob would
// cover only about 0.67 of the distance.
TEST_F(TrapControllerRun, AFullStrengthLobComesDownOnItsTarget) {
    const float g = -9.81f;
    for (const float distance : {0.5f, 4.0f, 12.0f, 30.0f, 45.0f}) {
        // (0.6, 0.8) has length 1, so the target lies exactly `distance` away, in a direction off
        // both axes.
        const engine::Vec3 target(distance * 0.6f, 0.0f, distance * 0.8f);
        const engine::Vec3 v = TrapController::ArcVelocity(engine::Vec3(0.0f), target, 30.0f, g, 1.0f);
        EXPECT_NEAR(LobReach(v, g), std::clamp(distance, 1.0f, 30.0f), 1e-3f) << "aimed " << distance << " away";
    }
}

// The enemy behind is 4 units away and the one ahead about 8, some 7 degrees off the trap's
// forward, so choosing by distance alone would keep the first target. With one enemy destroyed and
// the other moved out to 40, the target is dropped and the flame goes out.
TEST_F(TrapControllerRun, AFlamethrowerPrefersWhatIsInFrontButStillTargetsAnEnemyBehindIt) {
    TrapController& trap = MakeTrap(TrapType::FlameThrower);
    engine::ParticleSystem& flame = *trap.flameFX;
    Wait(0.1f);
    EXPECT_FALSE(trap.HasTarget());
    EXPECT_FALSE(flame.isPlaying());

    EnemyAIController& behind = MakeEnemy(engine::Vec3(0.0f, 0.0f, -4.0f), "Behind");
    Wait(0.1f);
    EXPECT_TRUE(trap.HasTarget());
    EXPECT_FLOAT_EQ(trap.CurrentTargetPosition().z, -4.0f);
    EXPECT_TRUE(flame.isPlaying()) << "the flame burns while it has a target";

    MakeEnemy(engine::Vec3(1.0f, 0.0f, 8.0f), "Ahead");  // farther, but within 30 degrees of its forward
    Wait(0.05f);
    EXPECT_FLOAT_EQ(trap.CurrentTargetPosition().z, 8.0f);

    engine::Destroy(behind.gameObject());
    Named("Ahead")->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 40.0f));
    Wait(0.1f);
    EXPECT_FALSE(trap.HasTarget());
    EXPECT_FALSE(flame.isPlaying()) << "out once nothing is in range";
}

// The first call would end at 3 s. The second, made at 2 s, moves the end to 5 s, so the trap is
// still off at 4.9 s and on again at 5.1 s. The effect is started by hand first, because the test
// expects a playing effect to stop and then resume.
TEST_F(TrapControllerRun, ASecondDisableRestartsTheFullDurationAndARepairEndsItAtOnce) {
    TrapController& trap = MakeTrap(TrapType::Turret);
    engine::ParticleSystem& effect = *trap.flameFX;
    effect.Play();
    trap.TemporarilyDisable(3.0f);
    EXPECT_TRUE(trap.isDisabled);
    EXPECT_FALSE(effect.isPlaying()) << "its effects stop";
    Wait(2.0f);
    trap.TemporarilyDisable(3.0f);
    Wait(2.9f);
    EXPECT_TRUE(trap.isDisabled) << "3 s from the second call, not the first";
    Wait(0.2f);
    EXPECT_FALSE(trap.isDisabled);
    EXPECT_TRUE(effect.isPlaying());

    trap.TemporarilyDisable(3.0f);
    Wait(0.5f);
    trap.OnTrapRepaired();
    EXPECT_FALSE(trap.isDisabled);
    const float before = trap.lastFireTime;
    const engine::Ref<EnemyAIController> enemy(MakeEnemy(engine::Vec3(0.0f, 0.0f, 5.0f)));
    // Only MakeEnemy() runs between the two readings of lastFireTime, so the trap has to fire
    // within that call.
    EXPECT_GT(trap.lastFireTime, before) << "a repaired trap fires at once";
    // The disable cut short by the repair had 2.5 s left, so this wait runs past its old end.
    Wait(3.0f);
    EXPECT_FALSE(trap.isDisabled) << "the old disable does not come back";
    EXPECT_LT(HealthOf(enemy), 100.0f);
}

// Were the 0.5 s disable accepted, its end would switch the destroyed trap back on. The wait of 1
// s goes past that moment to show that it does not.
TEST_F(TrapControllerRun, ADestroyedTrapCannotBeDisabledAndStaysOffUntilRepaired) {
    TrapController& trap = MakeTrap(TrapType::Turret);
    trap.OnTrapDestroyed();
    trap.TemporarilyDisable(0.5f);
    Wait(1.0f);
    EXPECT_TRUE(trap.isDisabled);
    EXPECT_TRUE(trap.isDestroyed);
    trap.OnTrapRepaired();
    EXPECT_FALSE(trap.isDisabled);
}

// Hiding the whole object cancels a running disable, and showing it clears the flag: only 1 s of
// the 3 s has passed by then, so time alone did not end it. Switching the component off and on
// does neither.
TEST_F(TrapControllerRun, ATrapHiddenWhileDisabledIsBackInActionWhenShownAgain) {
    TrapController& trap = MakeTrap(TrapType::Turret);
    trap.TemporarilyDisable(3.0f);
    Wait(0.5f);
    trap.gameObject().SetActive(false);  // its disable ends with it
    Wait(0.5f);
    trap.gameObject().SetActive(true);
    EXPECT_FALSE(trap.isDisabled);

    trap.TemporarilyDisable(3.0f);
    trap.SetEnabled(false);
    trap.SetEnabled(true);
    EXPECT_TRUE(trap.isDisabled) << "switching only the component off leaves its disable running";
}

// Looking for a target and finding none must not use up the cooldown. The trap can therefore fire
// in the very first frame in which an enemy is within range.
TEST_F(TrapControllerRun, NoEnemyInRangeLeavesTheCooldownAsItWas) {
    TrapController& trap = MakeTrap(TrapType::Turret);
    const float start = trap.lastFireTime;
    EXPECT_FLOAT_EQ(start, -1.0f) << "minus the configured fire rate, so it may fire at once";
    MakeEnemy(engine::Vec3(0.0f, 0.0f, trap.range + 2.0f));
    Wait(1.0f);
    EXPECT_EQ(trap.lastFireTime, start);
    EXPECT_EQ(Count("Shot"), 0);
    Named("Enemy")->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 5.0f));
    engine_->Step();
    EXPECT_FLOAT_EQ(trap.lastFireTime, static_cast<float>(engine::Time::Elapsed())) << "fires on the first frame";
    EXPECT_EQ(Count("Shot"), 1);
}

// The first enemy, 10 units away, takes the full 30 and the chained ones half of that, 15. The
// four candidates stand about 2.8 to 5.4 units from the first, and only three get a jump. The last
// enemy is 15 units from the first and is left out.
TEST_F(TrapControllerRun, TheElectricStrikeHitsTheNearestFullyAndChainsToAFewAtHalf) {
    EnemyAIController& first = MakeEnemy(engine::Vec3(0.0f, 0.0f, 10.0f), "First");
    EnemyAIController* chained[4];
    for (int i = 0; i < 4; ++i) chained[i] = &MakeEnemy(engine::Vec3(2.0f + i, 0.0f, 12.0f), "Chained");
    EnemyAIController& apart = MakeEnemy(engine::Vec3(0.0f, 0.0f, 25.0f), "Apart");
    TrapController& trap = MakeTrap(TrapType::EletricTrap);
    // Far enough in the past for any cooldown to be over, so the single Step() below strikes.
    // Firing is switched off right after it, or a second strike would spoil the health and arc
    // counts.
    trap.lastFireTime = -100.0f;
    engine_->Step();
    trap.canFire = false;
    ASSERT_EQ(trap.maxChainTargets, 3);
    EXPECT_TRUE(Lost(first, 30.0f));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Lost(*chained[i], 15.0f)) << i;
    EXPECT_FLOAT_EQ(chained[3]->currentHealth, 100.0f) << "no more than three jumps, in query order";
    EXPECT_FLOAT_EQ(apart.currentHealth, 100.0f) << "beyond the chain's reach";
    EXPECT_EQ(Count("Arc"), 4) << "one on the first target and one per jump";
    Wait(1.6f);
    EXPECT_EQ(Count("Arc"), 1) << "the jumps' arcs go after 1.5 s; the first is left to itself";
}

// The stun lasts 1.5 s, so the agent is checked at 1.4 s and at 1.6 s. Firing is off in between,
// as another strike would stun it anew.
TEST_F(TrapControllerRun, AnElectricStrikeHoldsItsTargetInPlaceForTheStunAndLetsItGoAfter) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f, 0.0f, 500.0f), "Enemy", true);
    ASSERT_NE(enemy.GetAgent(), nullptr);
    engine::NavMeshAgent& agent = *enemy.GetAgent();
    enemy.SetEnabled(false);  // its own steering would set off again at once
    TrapController& trap = MakeTrap(TrapType::EletricTrap);
    trap.lastFireTime = -100.0f;
    ASSERT_FLOAT_EQ(trap.stunDuration, 1.5f);
    enemy.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 5.0f));
    engine_->Step();
    trap.canFire = false;
    EXPECT_TRUE(agent.isStopped());
    Wait(1.4f);
    EXPECT_TRUE(agent.isStopped());
    Wait(0.2f);
    EXPECT_FALSE(agent.isStopped()) << "moving again after the stun";
}

// Calls both attacks directly on one trap with a range of 12. The cone takes the enemy 13 degrees
// off its forward but not the one at 45, though that one is within range; the line takes only
// those straight ahead. Health is put back before each attack, so that earlier strikes do not
// count.
TEST_F(TrapControllerRun, TheConeAndLineAttacksHitWhatIsInsideAndMissWhatIsNot) {
    TrapController& trap = MakeTrap(TrapType::SpikeTrap, engine::Vec3(0.0f), [](TrapController& t) {
        t.damage = 10.0f;
        t.areaOfEffectRadius = 12.0f;  // the range
    });
    ASSERT_FLOAT_EQ(trap.range, 12.0f);
    EnemyAIController& ahead = MakeEnemy(engine::Vec3(0.0f, 0.0f, 4.0f), "Ahead");
    EnemyAIController& further = MakeEnemy(engine::Vec3(0.0f, 0.0f, 9.0f), "Further");
    EnemyAIController& aside = MakeEnemy(engine::Vec3(1.5f, 0.0f, 6.5f), "Aside");  // in the cone, off the line
    EnemyAIController& wide = MakeEnemy(engine::Vec3(6.0f, 0.0f, 6.0f), "Wide");     // 45 degrees off
    EnemyAIController& behind = MakeEnemy(engine::Vec3(0.0f, 0.0f, -4.0f), "Behind");
    EnemyAIController& beyond = MakeEnemy(engine::Vec3(0.0f, 0.0f, 16.0f), "Beyond");
    EnemyAIController* all[] = {&ahead, &further, &aside, &wide, &behind, &beyond};
    auto reset = [&] {
        for (EnemyAIController* e : all) e->currentHealth = 100.0f;
    };

    reset();
    trap.ConeAttack();
    for (EnemyAIController* e : {&ahead, &further, &aside}) EXPECT_TRUE(Lost(*e, 10.0f)) << e->gameObject().name();
    for (EnemyAIController* e : {&wide, &behind, &beyond})
        EXPECT_FLOAT_EQ(e->currentHealth, 100.0f) << e->gameObject().name();
    EXPECT_FLOAT_EQ(trap.lastFireTime, static_cast<float>(engine::Time::Elapsed()));

    reset();
    engine_->Step();
    trap.LineAttack();
    for (EnemyAIController* e : {&ahead, &further}) EXPECT_TRUE(Lost(*e, 10.0f)) << e->gameObject().name();
    for (EnemyAIController* e : {&aside, &wide, &behind, &beyond})
        EXPECT_FLOAT_EQ(e->currentHealth, 100.0f) << e->gameObject().name();
    engine::GameObject* laser = Named("LaserBeam");
    ASSERT_NE(laser, nullptr);
    const engine::LineRenderer& line = *laser->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line.points.size(), 2u);
    // The beam ends where it meets the enemy standing at 9, one unit short of its centre.
    EXPECT_NEAR(line.points[1].z, 8.0f, 1e-3f) << "to the farthest hit point";
    EXPECT_FLOAT_EQ(line.width, 0.2f);
    // The beam fades over 0.5 s: about half its alpha is left after 0.25 s, and at 0.6 s the
    // object is gone.
    Wait(0.25f);
    EXPECT_NEAR(line.color.a, 0.5f, 0.05f) << "fading";
    Wait(0.35f);
    EXPECT_EQ(Count("LaserBeam"), 0);

    engine::Destroy(ahead.gameObject());
    engine::Destroy(further.gameObject());
    // Lets the two destroyed enemies leave the scene before the line is cast again.
    engine_->Step();
    const float before = trap.lastFireTime;
    trap.LineAttack();
    EXPECT_EQ(trap.lastFireTime, before) << "nothing hit, nothing set off";
    laser = Named("LaserBeam");
    ASSERT_NE(laser, nullptr);
    EXPECT_NEAR(laser->GetComponent<engine::LineRenderer>()->points[1].z, 12.0f, 1e-3f) << "to the end of the range";
}

// Each trap has an enemy that would set it off: one within the turret's reach, 90 degrees from its
// rest facing so that any turn would show, and one standing on the spike. The disable lasts 5 s,
// so the 1 s looked at lies inside it.
TEST_F(TrapControllerRun, ADisabledTrapNeitherFiresTurnsNorReactsToItsTrigger) {
    TrapController& turret = MakeTrap(TrapType::Turret);
    TrapController& spike = MakeTrap(TrapType::SpikeTrap, engine::Vec3(30.0f, 0.0f, 0.0f));
    turret.TemporarilyDisable(5.0f);
    spike.TemporarilyDisable(5.0f);
    const engine::Quat facing = turret.rotatingTop->transform().rotation();
    EnemyAIController& shot = MakeEnemy(engine::Vec3(5.0f, 0.0f, 0.0f));
    EnemyAIController& stepped = MakeEnemy(engine::Vec3(30.0f, 0.0f, 1.0f));
    Wait(1.0f);
    EXPECT_FLOAT_EQ(turret.lastFireTime, -1.0f);
    EXPECT_FLOAT_EQ(spike.lastFireTime, -1.0f);
    EXPECT_EQ(Count("Shot"), 0);
    EXPECT_TRUE(engine::SameRotation(turret.rotatingTop->transform().rotation(), facing));
    EXPECT_FLOAT_EQ(shot.currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(stepped.currentHealth, 100.0f);
}

TEST_F(TrapControllerRun, TheTopTurnsToItsTargetAtItsSpeedAndBackToRestAtHalfOfIt) {
    TrapController& trap = MakeTrap(TrapType::Turret);
    // A last shot far in the future keeps the cooldown from running out.
    trap.lastFireTime = 1e6f;  // no shots: only the turning is looked at
    trap.canFire = false;
    engine::Transform& top = trap.rotatingTop->transform();
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(5.0f, 3.0f, 0.0f));  // 90 degrees to the right, above
    auto yaw = [&] {
        // Degrees from +z towards +x: 0 is the rest facing and a target to the right is at +90.
        const engine::Vec3 f = top.rotation() * engine::kForward;
        return glm::degrees(std::atan2(f.x, f.z));
    };
    // Turning at 90 degrees a second, the top is halfway after 0.5 s and has arrived by 1.5 s. The
    // wide tolerance of 3 degrees allows for a frame more or less.
    Wait(0.5f);
    EXPECT_NEAR(yaw(), 90.0f * 0.5f, 3.0f) << "90 degrees a second";
    Wait(1.0f);
    EXPECT_NEAR(yaw(), 90.0f, 1e-2f);
    EXPECT_NEAR((top.rotation() * engine::kForward).y, 0.0f, 1e-4f) << "it turns only about the vertical";
    // Out of range now, so the top goes back to rest at 45 degrees a second: from 90 it is at 45
    // after 1 s.
    enemy.transform().SetPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
    Wait(1.0f);
    EXPECT_NEAR(yaw(), 45.0f, 3.0f) << "back at half speed";

    trap.smoothRotation = false;
    enemy.transform().SetPosition(engine::Vec3(-5.0f, 0.0f, 0.0f));
    engine_->Step();
    EXPECT_NEAR(yaw(), -90.0f, 1e-2f) << "snaps without smoothing";
}

}  // namespace
