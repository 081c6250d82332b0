/*
 * Plays out the special attacks over simulated time: summoning, screaming, leaping and the boss's
 * phases, barrage and slam. Each test sets a scene, runs the engine to chosen moments and reads
 * the controller's flags and counters or the effect on traps and player. Many waits are picked to
 * fall just before and just after an expected change, so altering a duration in the fixture data
 * means working those times out again. The last test reads boss state through the automation dump
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Automation.h"
#include "game/actors/Projectile.h"
#include "tests/game/enemies/CombatRig.h"

namespace {

using Target = EnemyAIController::TargetPriority;

class EnemySpecials : public CombatRig {
protected:
    // Counts from the scene rather than from currentSummonCount, so the tests can hold the
    // summoner's own counter against what really stands there.
    int LivingMinions(const EnemyAIController& besides) const {
        int n = 0;
        for (EnemyAIController* e : engine_->scene().FindAll<EnemyAIController>()) {
            // The condition adds 0 or 1. Dead enemies and those waiting to be destroyed can still
            // be in the scene, and would otherwise be counted.
            n += e != &besides && !e->isDead && !e->gameObject().destroyPending();
        }
        return n;
    }
    // Recognises a shot by its damage alone, not by who fired it, so the value asked for must
    // differ from that of other shots in the scene.
    bool BarrageShotInFlight(float damage) const {
        for (const auto& o : engine_->scene().objects()) {
            const Projectile* p = o->GetComponent<Projectile>();
            // Inactive and released projectiles can still be among the scene's objects; they are
            // passed over because they are no longer flying.
            if (p && o->activeInHierarchy() && !p->released() && std::fabs(p->damage - damage) < 0.001f) return true;
        }
        return false;
    }
};

TEST_F(EnemySpecials, ASummonerKeepsAtMostItsMaximumOfMinionsAndReplacesOneThatDies) {
    BuildGround(30.0f);
    MakeHurtableTrain(engine::Vec3(1.5f, 0.0f, 0.0f), engine::Vec3(0.5f));
    EnemyAIController& s = Spawn(EnemyVariant::Zombie_Summoner);
    ASSERT_EQ(s.maxSummonCount, 3);
    engine_->RunSeconds(1.6);
    EXPECT_EQ(LivingMinions(s), 1);
    EXPECT_EQ(s.currentSummonCount, 1);
    // Long enough for more than three summons, so a count of 3 shows the limit at work and not a
    // lack of time.
    engine_->RunSeconds(40.0);
    EXPECT_EQ(LivingMinions(s), 3) << "three summons, then no more";
    EXPECT_EQ(s.currentSummonCount, 3);
    for (EnemyAIController* e : engine_->scene().FindAll<EnemyAIController>()) {
        if (e != &s) {
            EXPECT_EQ(e->enemyType, EnemyType::Normal);
            e->Die();
            // One death is enough: it must open exactly one slot.
            break;
        }
    }
    // Read with no Step since Die, so the slot has to be freed within that call and not on a later
    // frame.
    EXPECT_EQ(s.currentSummonCount, 2) << "a minion's death frees its slot";
    engine_->RunSeconds(11.0);
    EXPECT_EQ(s.currentSummonCount, 3);
    EXPECT_EQ(LivingMinions(s), 3);
}

TEST_F(EnemySpecials, AScreamerAmongOnlyDisabledTrapsFightsInMelee) {
    BuildGround(30.0f);
    TrapController& trap = MakeControlledTrap(engine::Vec3(1.5f, 0.0f, 0.0f));
    // 100 s far outlasts the 0.4 s run, so the trap cannot come back on and become worth a scream.
    trap.TemporarilyDisable(100.0f);
    EnemyAIController& s = Spawn(EnemyVariant::Zombie_Screamer);
    engine_->RunSeconds(0.4);
    // Both flags drop when their action is used: canScream still true means no scream began,
    // canAttack false means a blow did.
    EXPECT_TRUE(s.canScream) << "no scream";
    EXPECT_FALSE(s.canAttack) << "a blow instead";
}

TEST_F(EnemySpecials, AScreamSwitchesTheTrapsAroundOffForTheDisableDuration) {
    BuildGround(30.0f);
    TrapController& near = MakeControlledTrap(engine::Vec3(4.0f, 0.0f, 0.0f));
    TrapController& far = MakeControlledTrap(engine::Vec3(25.0f, 0.0f, 0.0f));
    EnemyAIController& s = Spawn(EnemyVariant::Zombie_Screamer);
    ASSERT_FLOAT_EQ(s.trapDisableDuration, 3.0f);
    // The scream starts in the very Step that Spawn runs, though the traps go off only later.
    EXPECT_FALSE(s.canScream);
    engine_->RunSeconds(0.6);
    EXPECT_TRUE(near.isDisabled);
    EXPECT_FALSE(far.isDisabled) << "out of the scream's reach";
    engine_->RunSeconds(2.8);  // 3.4 s in: 2.9 s of the 3
    EXPECT_TRUE(near.isDisabled);
    // The traps go off about 0.5 s in. At 3.7 s they have been off for 3.2 s, past the 3 s
    // duration.
    engine_->RunSeconds(0.3);
    EXPECT_FALSE(near.isDisabled);
}

TEST_F(EnemySpecials, ATrapDisabledAgainStaysOffForTheFullSecondDuration) {
    TrapController& trap = MakeControlledTrap(engine::Vec3(0.0f));
    trap.TemporarilyDisable(3.0f);
    engine_->RunSeconds(2.0);
    // The first call would end at 3 s and the second at 5 s. Still off at 4.5 s shows the earlier
    // timer did not switch the trap on; at 5.1 s the second has run out.
    trap.TemporarilyDisable(3.0f);
    engine_->RunSeconds(2.5);
    EXPECT_TRUE(trap.isDisabled);
    engine_->RunSeconds(0.6);
    EXPECT_FALSE(trap.isDisabled);
}

TEST_F(EnemySpecials, ALeaperLandsItsLeapDistanceTowardItsTarget) {
    BuildGround(30.0f);
    MakeHurtableTrain(engine::Vec3(2.0f, 0.0f, 3.0f), engine::Vec3(0.2f, 2.0f, 0.2f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Leaper);
    ASSERT_FLOAT_EQ(e.leapDistance, 5.0f);
    // The box reaches 0.1 from its centre at (2, 3), hence (1.9, 2.9). That is about 3.47 away,
    // and the direction is roughly (0.55, 0.84).
    const engine::Vec3 toward = glm::normalize(engine::Vec3(1.9f, 0.0f, 2.9f));  // to the train's near corner
    engine_->RunSeconds(0.25);
    EXPECT_TRUE(e.isLeaping);
    EXPECT_GT(e.transform().position().y, 0.5f) << "in the air";
    engine_->RunSeconds(0.4);
    EXPECT_FALSE(e.isLeaping);
    const engine::Vec3 landed = e.transform().position();
    // Five units along that direction is about (2.74, 4.18), beyond the train: the leap covers its
    // full distance and does not stop at the target.
    EXPECT_NEAR(landed.x, toward.x * 5.0f, 0.15f);
    EXPECT_NEAR(landed.z, toward.z * 5.0f, 0.15f);
    EXPECT_NEAR(landed.y, 0.0f, 0.15f);
    EXPECT_FALSE(e.canLeap) << "cooling down";
}

TEST_F(EnemySpecials, ABossJustAboveItsFirstThresholdStaysInItsFirstPhase) {
    EnemyAIController& boss = Spawn(EnemyVariant::Boss, EnemyType::Boss);
    // 0.71 and 0.7 stand on either side of the comparison, which must include equality for the
    // second to change phase.
    boss.currentHealth = 0.71f * boss.maxHealth;
    engine_->RunSeconds(0.5);
    EXPECT_EQ(boss.currentBossPhase, 0);
    EXPECT_FALSE(boss.isChangingPhase);
    boss.currentHealth = 0.7f * boss.maxHealth;
    engine_->Step();
    EXPECT_EQ(boss.currentBossPhase, 1) << "at the threshold itself";
}

TEST_F(EnemySpecials, ThePhaseSpeedUpOutlastsTheNextFrameAndASlowsEnd) {
    EnemyAIController& boss = Spawn(EnemyVariant::Boss, EnemyType::Boss);
    // Taken before the slow, since both effects rewrite baseSpeed.
    const float speed = boss.baseSpeed;
    boss.ApplySlowEffect(3.0f, 0.5f);
    boss.currentHealth = 0.5f * boss.maxHealth;
    engine_->Step();
    ASSERT_EQ(boss.currentBossPhase, 1);
    engine_->RunSeconds(2.5);
    // 2.5 s in, the slow still holds and the two factors combine to 0.575 of the original speed.
    EXPECT_FLOAT_EQ(boss.baseSpeed, speed * 0.5f * 1.15f);
    EXPECT_FLOAT_EQ(boss.GetAgent()->speed, boss.playerDetectedSpeedMultiplier * boss.baseSpeed);
    // Now 3.5 s in, past the slow's 3 s. Its end has to undo only its own factor; putting back the
    // speed stored at its start would lose the 1.15.
    engine_->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(boss.baseSpeed, speed * 1.15f) << "the slow gives back the faster speed";
}

TEST_F(EnemySpecials, ABossInItsLastPhaseReachesBothTheBarrageAndTheSlam) {
    BuildGround(30.0f);
    PlayerStates& player = MakeHurtablePlayer(engine::Vec3(2.0f, 0.0f, 0.0f));
    // Enough health to survive the whole fight, yet small enough that a float near 10000 still
    // resolves about 0.001, which the 0.01 damage comparison below needs.
    player.maxHealth = player.currentHealth = 1.0e4f;
    EnemyAIController& boss = Spawn(EnemyVariant::Boss, EnemyType::Boss);
    engine::GameObject& muzzle = engine_->scene().CreateObject("Muzzle");
    muzzle.transform().SetPosition(engine::Vec3(1.4f, 1.0f, 0.0f));
    boss.projectileSpawnPoint = muzzle;
    boss.maxHealth = 1.0e6f;  // stray shots of its own barrage do not end the test
    // Set after maxHealth, as it is a share of it: 200000 of 1000000, low enough for the last
    // phase.
    boss.currentHealth = 0.2f * boss.maxHealth;
    engine_->RunSeconds(4.5);
    ASSERT_EQ(boss.currentBossPhase, 2);
    bool barrage = false;
    bool slammed = false;
    // A reference that tests false once the boss is destroyed, so the loop stops and the assertion
    // after it reports the loss.
    const engine::Ref<engine::GameObject> alive(boss.gameObject());
    // At most 1800 frames, ended early once both attacks have been seen, so the test does not rely
    // on the order in which the boss picks them.
    for (int frame = 0; frame < 60 * 30 && !(slammed && barrage) && alive; ++frame) {
        const float before = player.currentHealth;
        // Put back before each Step, so that nothing that moves the player can carry it out of the
        // slam's reach.
        player.transform().SetPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
        engine_->Step();
        barrage = barrage || BarrageShotInFlight(0.6f * boss.attackDamage);
        // The slam is known by the health lost in a single frame. With an attackDamage of 20 it
        // would take 30, and a barrage shot 12. Another hit in the same frame would hide it, so
        // the loop waits for a later one.
        slammed = slammed || std::fabs(before - player.currentHealth - 1.5f * boss.attackDamage) < 0.01f;
    }
    ASSERT_TRUE(alive);
    EXPECT_TRUE(barrage) << "a shot of the barrage's lighter damage";
    EXPECT_TRUE(slammed) << "the slam's one and a half blows";
}

TEST_F(EnemySpecials, ABossWithoutAListFightsInMeleeWithinItsMeleeReach) {
    BuildGround(30.0f);
    PlayerStates& player = MakeHurtablePlayer(engine::Vec3(5.0f, 0.0f, 0.0f));
    EnemyAIController& boss = Make(EnemyVariant::Boss, EnemyType::Boss);
    engine_->Step();
    // Done after the first Step, so that these values stand over whatever start-up wrote.
    boss.bossBehaviors.clear();
    boss.attackRange = 18.0f;  // a shooter's range
    boss.GetAgent()->SetEnabled(false);  // held where it is
    // Longer than the second after which the fixture boss would turn to shooting, so Melee here
    // comes from the empty list.
    engine_->RunSeconds(1.5);
    ASSERT_EQ(boss.CurrentBossBehavior(), EnemyBehavior::Melee);
    EXPECT_TRUE(boss.canAttack) << "out of its melee reach of 2.5, though within its attack range";
    // From 5 to 2 units: inside the reach of 2.5, so a blow must start within the next 0.1 s.
    player.transform().SetPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    engine_->RunSeconds(0.1);
    EXPECT_FALSE(boss.canAttack);
}

}  // namespace

namespace {

TEST_F(EnemySpecials, TheDumpShowsWhatABossFightsWithAndWhetherItCanStrike) {
    MakeHurtablePlayer(engine::Vec3(1.5f, 0.0f, 0.0f));
    EnemyAIController& boss = Spawn(EnemyVariant::Boss, EnemyType::Boss);
    Spawn(EnemyVariant::Zombie_Basic, EnemyType::Normal, eDifficulty::Easy, engine::Vec3(20.0f, 0.0f, 0.0f));
    const engine::Json enemies = engine::Automation::Dump()["enemies"];
    // Stops here on a wrong count, before the entries are indexed. The boss was spawned first and
    // is expected at 0, the zombie at 1.
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]["bossBehavior"], "Melee");
    // Compared with the live field, since the boss may already have struck during the Steps inside
    // the two Spawn calls.
    EXPECT_EQ(enemies[0]["canAttack"], boss.canAttack);
    EXPECT_TRUE(enemies[1]["bossBehavior"].is_null());
    engine_->RunSeconds(1.1);  // the fixture boss turns to shooting after a second
    EXPECT_EQ(engine::Automation::Dump()["enemies"][0]["bossBehavior"], "Shooting");
}

}  // namespace
