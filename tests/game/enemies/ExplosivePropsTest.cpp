/*
 * Takes explosive props through their life in game frames: what sets them off, the warning delay,
 * the blast, and the return or removal afterwards. Tests move tagged objects or the player into a
 * prop's trigger, wait, and then read its flags, the explosions heard through OnExplode and the
 * health left. Health starts at 100 and a blast takes 20, so 80 means exactly one hit. The last
 * test borrows a bomb from the effect pool twice, to show that the second loan starts afresh.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/StoredSettings.h"
#include "game/core/EffectPool.h"
#include "game/enemies/BeamParticleEffect.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/flow/StoredKeys.h"
#include "tests/game/enemies/HazardRig.h"

namespace {

class ExplosivePropRun : public HazardRig {
protected:
    // Props counted this way share one total. A test that must tell two props apart gives one its
    // own counter, as the chain of barrels does.
    void CountExplosions(ExplosiveProps& prop) { prop.OnExplode += [this] { ++explosions; }; }
    // An object of that tag with a small collider, far away until moved in.
    engine::GameObject& Visitor(const char* tag) {
        return Tagged(tag, tag, "Default", engine::Vec3(50.0f, 0.0f, 0.0f));
    }
    // True needs both the renderer and the collider on; false says only that at least one is off.
    static bool Shown(const ExplosiveProps& prop) {
        return prop.GetComponent<engine::MeshRenderer>()->enabled() && prop.GetComponent<engine::Collider>()->enabled();
    }
    int explosions = 0;
};

TEST_F(ExplosivePropRun, AMineSteppedOnWarnsExplodesAndReturnsAfterItsDelay) {
    ExplosiveProps& mine = MakeProp(eExplosiveProps::Mine, engine::Vec3(0.0f), 1.0f);
    CountExplosions(mine);
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(20.0f, 0.0f, 0.0f));
    engine::GameObject& bullet = Visitor("Bullet");
    // The bullet lies well inside the trigger's radius of 1, so what keeps the mine quiet is the
    // kind of visitor, not the distance.
    bullet.transform().SetPosition(engine::Vec3(0.5f, 0.0f, 0.0f));
    Wait(0.2f);
    EXPECT_FALSE(mine.triggered()) << "a bullet does not set a mine off";
    bullet.transform().SetPosition(engine::Vec3(50.0f, 0.0f, 0.0f));

    PlacePlayer(player, engine::Vec3(0.8f, 0.0f, 0.0f));
    Wait(0.1f);
    EXPECT_TRUE(mine.triggered());
    EXPECT_FALSE(mine.destroyed);
    EXPECT_EQ(engine::StoredSettings::GetInt(StoredKeys::TutoMine), 1);
    // Together with the 0.1 s before, this makes 63 frames, just past the 1 s warning. The 30 s
    // until the return count from the blast, so 29.5 s more still finds the mine gone and another
    // 0.5 s brings it back.
    Wait(0.95f);
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(mine.destroyed);
    EXPECT_FALSE(Shown(mine));
    EXPECT_FLOAT_EQ(player.currentHealth, 80.0f) << "the blast caught the player still on it";
    EXPECT_NEAR(mine.SecondsUntilRespawn(), 30.0f, 0.2f);

    Wait(29.5f);
    EXPECT_TRUE(mine.destroyed);
    Wait(0.5f);
    EXPECT_FALSE(mine.destroyed);
    EXPECT_FALSE(mine.triggered());
    EXPECT_TRUE(Shown(mine));
}

TEST_F(ExplosivePropRun, TheTutorialMarkIsWrittenOnlyWhenAbsent) {
    // A mine writes 1 when the mark is absent, so a preset 7 shows whether an existing value was
    // left alone.
    engine::StoredSettings::SetInt(StoredKeys::TutoMine, 7);
    ExplosiveProps& mine = MakeProp(eExplosiveProps::Mine, engine::Vec3(0.0f), 1.0f);
    engine_->Step();
    mine.ExplodeDelayed();
    EXPECT_EQ(engine::StoredSettings::GetInt(StoredKeys::TutoMine), 7);
}

TEST_F(ExplosivePropRun, ABarrelHitByABulletExplodesAndCanBeHitAgainOnceItReturns) {
    ExplosiveProps& barrel = MakeProp(eExplosiveProps::Barrel, engine::Vec3(0.0f));
    CountExplosions(barrel);
    engine::GameObject& walker = Visitor("Player");
    engine::GameObject& bullet = Visitor("Bullet");
    Wait(0.1f);
    walker.transform().SetPosition(engine::Vec3(0.5f, 0.0f, 0.0f));
    Wait(0.1f);
    EXPECT_EQ(explosions, 0) << "the player does not set a barrel off";

    bullet.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 0.5f));
    Wait(0.1f);
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(barrel.destroyed);
    // Both visitors leave before the barrel returns, so the second explosion can come only from
    // the bullet moving in again.
    bullet.transform().SetPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
    walker.transform().SetPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
    Wait(30.0f);
    ASSERT_FALSE(barrel.destroyed) << "back after 30 s";
    bullet.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 0.5f));
    Wait(0.1f);
    EXPECT_EQ(explosions, 2);
}

TEST_F(ExplosivePropRun, ABombGoesOffByItselfAfterItsWarningAndNeverReturns) {
    ExplosiveProps& bomb = MakeProp(eExplosiveProps::Bomb, engine::Vec3(0.0f), 2.0f);
    // The beam has to be set before the first frame, because the bomb sets itself off in that
    // frame and shows its warning then.
    bomb.m_HasRedBeam = true;
    bomb.m_RedBeam = beam;
    CountExplosions(bomb);
    engine_->Step();
    EXPECT_TRUE(bomb.triggered()) << "at its first frame";
    BeamParticleEffect* warning = engine_->scene().FindFirst<BeamParticleEffect>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->transform().parent(), &bomb.transform());
    // The warning takes its scale from the blast size of 6 and its duration from the bomb's 2 s
    // delay.
    EXPECT_FLOAT_EQ(warning->transform().localScale().x, 6.0f);
    EXPECT_FLOAT_EQ(warning->duration, 2.0f);

    Wait(1.9f);
    EXPECT_EQ(explosions, 0);
    Wait(0.2f);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(Count("Bomb"), 0);
    EXPECT_EQ(Count("Beam"), 0);
    EXPECT_EQ(Count("Blast"), 1) << "its explosion effect";
    // Longer than the 30 s after which mines and barrels come back.
    Wait(40.0f);
    EXPECT_EQ(Count("Bomb"), 0);
}

TEST_F(ExplosivePropRun, ABlastIsAimedAtThePropsTarget) {
    struct Aim {
        EnemyAIController::TargetPriority target;
        bool player, enemy;
    };
    // Random reaches the player and spares the enemy; Enemies does the reverse. Both stand 1.5
    // from the bomb, on opposite sides, so distance cannot explain the difference.
    const Aim aims[] = {{EnemyAIController::TargetPriority::Random, true, false},
                        {EnemyAIController::TargetPriority::Enemies, false, true}};
    PlayerStates& player = MakePlayer();
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(-1.5f, 0.0f, 0.0f));
    for (const Aim& aim : aims) {
        PlacePlayer(player, engine::Vec3(1.5f, 0.0f, 0.0f));
        player.currentHealth = enemy.currentHealth = 100.0f;
        ExplosiveProps& bomb = MakeProp(eExplosiveProps::Bomb, engine::Vec3(0.0f));
        // The bomb has no delay and goes off as the frames run, so its target must be set before
        // the wait.
        bomb.targetedObject = aim.target;
        Wait(0.1f);
        EXPECT_EQ(player.currentHealth < 100.0f, aim.player);
        EXPECT_EQ(enemy.currentHealth < 100.0f, aim.enemy);
    }
}

TEST_F(ExplosivePropRun, BarrelsInEachOthersBlastGoOffTogetherEachOnce) {
    ExplosiveProps& first = MakeProp(eExplosiveProps::Barrel, engine::Vec3(0.0f));
    ExplosiveProps& second = MakeProp(eExplosiveProps::Barrel, engine::Vec3(2.0f, 0.0f, 0.0f), 1.0f);
    int secondExplosions = 0;
    second.OnExplode += [&secondExplosions] { ++secondExplosions; };
    CountExplosions(first);
    engine_->Step();
    second.ExplodeDelayed();  // already counting down when the first goes
    first.Explode();
    // One frame is far less than the second barrel's 1 s delay, so a blast must set off a
    // neighbour directly instead of starting its countdown.
    engine_->Step();
    EXPECT_TRUE(second.destroyed) << "in the same frame";
    EXPECT_EQ(secondExplosions, 1);
    // Runs past the end of the countdown begun earlier, which must find the barrel already spent.
    Wait(1.5f);
    EXPECT_EQ(secondExplosions, 1) << "its countdown does not set it off a second time";
    EXPECT_EQ(explosions, 1);
}

TEST_F(ExplosivePropRun, ASpentPropStaysQuietUntilRespawnBringsItBackAtOnce) {
    ExplosiveProps& barrel = MakeProp(eExplosiveProps::Barrel, engine::Vec3(0.0f));
    CountExplosions(barrel);
    engine_->Step();
    barrel.Explode();
    // No frame runs between the two calls, so the barrel must mark itself destroyed inside Explode
    // for the second to do nothing. The single Area counted below confirms that only one blast was
    // made.
    barrel.Explode();
    ASSERT_TRUE(barrel.destroyed);
    EXPECT_EQ(explosions, 1) << "a spent prop does not go off again";
    engine_->Step();
    EXPECT_EQ(Count("Area"), 1);
    barrel.Respawn();
    EXPECT_FALSE(barrel.destroyed);
    EXPECT_TRUE(Shown(barrel));
    EXPECT_FLOAT_EQ(barrel.SecondsUntilRespawn(), 0.0f);
}

}  // namespace

namespace {

TEST_F(ExplosivePropRun, ABombLentAgainIsArmedAfreshAndItsFirstListenersAreGone) {
    const engine::TemplateRef bombTemplate = content->LoadTemplate("templates/Bomb.json");
    PlayerStates& player = MakePlayer();
    PlacePlayer(player, engine::Vec3(1.0f, 0.0f, 0.0f));
    int heardByFirst = 0;
    engine::GameObject* first = EffectPool::Spawn(bombTemplate, engine::Vec3(0.0f), engine::IdentityQuat(), 0.0f);
    ASSERT_NE(first, nullptr);
    first->GetComponent<ExplosiveProps>()->OnExplode += [&heardByFirst] { ++heardByFirst; };
    Wait(0.7f);
    EXPECT_EQ(heardByFirst, 1);
    EXPECT_FLOAT_EQ(player.currentHealth, 80.0f);
    EXPECT_EQ(Count("Bomb"), 0) << "back in the pool once it has blown";

    Wait(0.5f);  // the first blast is back too
    // Restoring the health makes the second 80 proof of a second blast; without it the same damage
    // would leave 60. That proof also gives meaning to the listener's count staying at 1, since
    // the bomb did explode again.
    player.currentHealth = 100.0f;
    engine::GameObject* again = EffectPool::Spawn(bombTemplate, engine::Vec3(0.0f), engine::IdentityQuat(), 0.0f);
    // The checks that follow are about a reused copy, so they mean something only if the pool
    // hands back the same object.
    ASSERT_EQ(again, first) << "the same copy, lent again";
    ExplosiveProps& bomb = *again->GetComponent<ExplosiveProps>();
    EXPECT_FALSE(bomb.destroyed);
    EXPECT_TRUE(Shown(bomb));
    engine_->Step();
    EXPECT_TRUE(bomb.triggered()) << "set off at its first frame again";
    Wait(0.6f);
    EXPECT_EQ(heardByFirst, 1) << "the first thrower's listener went with the first blast";
    EXPECT_FLOAT_EQ(player.currentHealth, 80.0f) << "the second blast hurts as the first did";
    EXPECT_EQ(EffectPool::Instance()->CopiesOf(bombTemplate), 1u);
    // This relies on the wait before the second loan: with the first blast still out, the pool
    // would have needed another copy.
    EXPECT_EQ(EffectPool::Instance()->CopiesOf(area), 1u) << "one blast copy served both";
}

}  // namespace
