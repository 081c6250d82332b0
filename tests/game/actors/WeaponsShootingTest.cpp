/*
 * Checks what a shot carries and when it is fired: rate, sound, flash, damage, push and the
 * sharing of these among targets. Most tests set the weapon's data, add enemies and the player,
 * and step frames until FirstVolley sees projectiles whose fields can be read. Others change the
 * weapon or its upgrade levels and read the manager's loaded values directly. Data changed after
 * the manager has loaded it needs another load, by UpdateWeaponStates, SwitchToWeapon or
 * LoadDamage.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/actors/PlayerStates.h"
#include "tests/game/actors/WeaponsRig.h"

namespace {

using engine::Vec3;

class WeaponsShooting : public WeaponsRig {
protected:
    // Frames until a shot is in flight, at most two seconds of them.
    std::vector<Projectile*> FirstVolley() {
        // Stops at the first frame with a shot, so the result holds one volley and not several.
        // The slower weapon fires twice a second, so 120 frames are ample; an empty result means
        // that nothing was fired, which callers must check.
        for (int frame = 0; frame < 120; ++frame) {
            engine_->Step();
            if (std::vector<Projectile*> shots = Shots(); !shots.empty()) return shots;
        }
        return {};
    }
    // Damage 30 over three targets, `perTarget` projectiles each of `damage`.
    void CheckSharedDamage(eWeapon weapon, int perTarget, float damage) {
        SetMaxTargets(3.0f);
        for (Weapon* w : {gun.get(), shotgun.get()}) {
            // Lifts the shotgun from 20 to 30 so both weapons divide the same amount: 30 / 3
            // targets = 10 for each, and 10 / 5 projectiles = 2 in a burst.
            w->weaponData.weaponUpgradeData.GetProperty(WeaponPropertyType::Damage)->initialValue = 30.0f;
            w->weaponData.projectileHoming = true;  // each shot names its target
            w->weaponData.projectileHomingDuration = 0.0f;
        }
        // All three in range before the weapon's first look.
        const EnemyAIController* enemies[] = {&MakeEnemy(Vec3(3, 0, 0)), &MakeEnemy(Vec3(0, 0, 4)),
                                              &MakeEnemy(Vec3(-5, 0, 0))};
        MakePlayer();
        weapons->SwitchToWeapon(weapon);
        const std::vector<Projectile*> shots = FirstVolley();
        ASSERT_EQ(shots.size(), 3u * static_cast<std::size_t>(perTarget));
        std::map<const engine::GameObject*, int> hits;
        for (const Projectile* shot : shots) {
            EXPECT_FLOAT_EQ(shot->damage, damage);
            EXPECT_TRUE(shot->isPlayerProjectile);
            // Counts the projectiles by the object they aim at. An enemy nobody aimed at reads as
            // 0 below, so an uneven split fails.
            ++hits[shot->homingTarget.get()];
        }
        for (const EnemyAIController* e : enemies) EXPECT_EQ(hits[&e->gameObject()], perTarget);
    }
};

TEST_F(WeaponsShooting, TheFireRateIsShotsPerSecond) {
    gun->weaponData.speed = 0.0f;  // shots stay put: the target lives on
    MakePlayer();
    MakeEnemy(Vec3(0, 0, 5));
    UpgradeProperty* rate = gun->weaponData.weaponUpgradeData.GetProperty(WeaponPropertyType::Firerate);
    for (const float shotsPerSecond : {2.0f, 4.0f, 6.0f}) {
        SCOPED_TRACE(shotsPerSecond);
        rate->initialValue = shotsPerSecond;
        // The manager works with loaded values, so the changed rate must be loaded again.
        weapons->UpdateWeaponStates(gun.get());
        const int before = ShotSounds();
        Seconds(3.0);
        // 3 s give 6, 12 and 18 shots. The window may open anywhere between two shots, so one more
        // or less is allowed.
        EXPECT_NEAR(ShotSounds() - before, shotsPerSecond * 3.0f, 1.0f);
    }
}

TEST_F(WeaponsShooting, AShotFlashesTheMuzzleAndPlaysTheWeaponSoundAtItsPitch) {
    MakePlayer();
    MakeEnemy(Vec3(0, 0, 5));
    ASSERT_FALSE(FirstVolley().empty());
    // FirstVolley stops on the frame of the shot, so the newest sound in the history is the
    // shot's.
    const auto& played = engine_->Get<engine::AudioDevice>().history();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, kShot.path());
    EXPECT_FLOAT_EQ(played.back().volume, 0.6f);
    EXPECT_GT(weapons->currentMuzzle->particles().size(), 0u);
    // Slot 0 belongs to the gun, the weapon the player starts with.
    EXPECT_EQ(weapons->currentMuzzle.get(), weapons->availableWeaponsObjects[0].weaponMuzzle.get());
}

TEST_F(WeaponsShooting, ThreeTargetsShareTheDamageOfOneShot) { CheckSharedDamage(eWeapon::Gun, 1, 10.0f); }

TEST_F(WeaponsShooting, ABurstSharesEachTargetsDamageAmongItsProjectiles) {
    CheckSharedDamage(eWeapon::Shotgun, 5, 2.0f);
}

TEST_F(WeaponsShooting, PushAndDamageOverTimeAreSharedAndTheShotFliesAtTheWeaponsSpeed) {
    gun->weaponData.canUpgradePassiveDamage = true;
    // The rig gives the gun a passive damage of 0, so it is raised to have something to share.
    gun->weaponData.weaponUpgradeData.GetProperty(WeaponPropertyType::PassiveDamage)->initialValue = 8.0f;
    SetMaxTargets(2.0f);
    MakeEnemy(Vec3(0, 0, 6));
    MakeEnemy(Vec3(0, 0, -6));
    MakePlayer();
    const std::vector<Projectile*> shots = FirstVolley();
    ASSERT_EQ(shots.size(), 2u);
    for (const Projectile* shot : shots) {
        EXPECT_TRUE(shot->canPush);
        // Two targets halve the push, 6 / 2 = 3, and the damage over time, 8 / 2 = 4. The duration
        // of 5 is not divided.
        EXPECT_FLOAT_EQ(shot->pushForce, 3.0f);
        EXPECT_TRUE(shot->applyContinuousDamage);
        EXPECT_FLOAT_EQ(shot->continuousDamage, 4.0f);
        EXPECT_FLOAT_EQ(shot->continuousDamageDuration, 5.0f);
        EXPECT_NEAR(glm::length(shot->GetComponent<engine::Rigidbody>()->velocity()), 40.0f, 1e-3f);
    }
}

TEST_F(WeaponsShooting, SwitchingWeaponsLoadsTheNewWeaponsValuesAtOnce) {
    MakePlayer();
    // Confirms the gun's values first, so the shotgun's below must come from the switch.
    ASSERT_FLOAT_EQ(weapons->fireRate, 4.0f);
    weapons->SwitchToWeapon(eWeapon::Shotgun);
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Shotgun);
    EXPECT_EQ(gameData->CurrentWeapon(), eWeapon::Shotgun);
    EXPECT_FLOAT_EQ(weapons->damage, 20.0f);
    EXPECT_FLOAT_EQ(weapons->fireRate, 2.0f);
    // The weapon's one range stat of 6 feeds both the attack and the detection radius.
    EXPECT_FLOAT_EQ(weapons->attackRadius, 6.0f);
    EXPECT_FLOAT_EQ(weapons->enemyDetectionRadius, 6.0f);
    EXPECT_FLOAT_EQ(weapons->push, 0.0f);
    EXPECT_FALSE(weapons->availableWeaponsObjects[0].weaponObject->activeSelf());
    EXPECT_TRUE(weapons->availableWeaponsObjects[1].weaponObject->activeSelf());
    EXPECT_EQ(weapons->projectileSpawnPoint.get(), weapons->availableWeaponsObjects[1].projectileSpawnPos.get());
    // 8 lies between the shotgun's range of 6 and the gun's 10, so a radius left over from the gun
    // would detect this enemy.
    MakeEnemy(Vec3(0, 0, 8));
    Seconds(1.0);
    EXPECT_FALSE(weapons->isEnemyDetected) << "8 away is in the gun's range, not the shotgun's";
}

TEST_F(WeaponsShooting, AWeaponNotOnOfferChangesNothing) {
    // Registers the data again with the gun alone, before the player is made. The shotgun object
    // still exists in the fixture, but the list no longer has it.
    DataManager::Initialize(gameData.get(), resources.get(), playerData.get(), nullptr, nullptr, nullptr, catalogue,
                            {gun.get()}, {});
    MakePlayer();
    weapons->SwitchToWeapon(eWeapon::Shotgun);
    EXPECT_EQ(weapons->currentWeaponType, eWeapon::Gun);
    EXPECT_EQ(gameData->CurrentWeapon(), eWeapon::Gun);
    EXPECT_FLOAT_EQ(weapons->fireRate, 4.0f);
}

TEST_F(WeaponsShooting, ADoneWeaponDealsATenthMoreAndNothingToUpgradeCountsAsDone) {
    WeaponData& data = gun->weaponData;
    UpgradeProperty* damage = data.weaponUpgradeData.GetProperty(WeaponPropertyType::Damage);
    data.canUpgradeDamage = false;
    MakePlayer();
    // With nothing to upgrade there are 0 of 0 levels. The fraction is then 0, not a division by
    // zero, yet the weapon counts as completed and deals 30 * 1.1 = 33.
    EXPECT_EQ(data.CalculateUpgradeProgress(), (std::pair<int, int>{0, 0}));
    EXPECT_FLOAT_EQ(data.GetUpgradeProgress(), 0.0f);
    EXPECT_TRUE(data.IsProgressCompleted());
    EXPECT_FLOAT_EQ(weapons->LoadDamage(), 33.0f);

    data.canUpgradeDamage = data.canUpgradeRange = true;  // 9 levels each to gain
    damage->SetCurrentLevel(4);
    // Level 4 means 3 levels gained since level 1, out of 9 for damage and 9 for range. Being
    // unfinished takes the bonus away, so the damage is 30 again.
    EXPECT_EQ(data.CalculateUpgradeProgress(), (std::pair<int, int>{3, 18}));
    EXPECT_FLOAT_EQ(data.GetUpgradeProgress(), 3.0f / 18.0f);
    EXPECT_FALSE(data.IsProgressCompleted());
    EXPECT_FLOAT_EQ(weapons->LoadDamage(), 30.0f);

    data.canUpgradeRange = false;
    gun->UpgradeProperty(WeaponPropertyType::Damage);
    EXPECT_EQ(damage->CurrentLevel(), 5);
    // Index 2 is the range stat in the order the rig's MakeWeapon lists them.
    data.weaponUpgradeData.properties.erase(data.weaponUpgradeData.properties.begin() + 2);  // no range stat
    data.canUpgradeRange = true;
    // Range may be upgraded but has no stat, so only damage counts: level 5 is 4 gained of 9.
    EXPECT_EQ(data.CalculateUpgradeProgress(), (std::pair<int, int>{4, 9})) << "a stat the weapon lacks counts nothing";
}

TEST_F(WeaponsShooting, WhileThePlayerIsPassiveNothingIsTargetedOrShot) {
    PlayerStates* states = nullptr;
    // PlayerStates has to be on the object before the weapons manager, hence the callback.
    MakePlayer([&](engine::GameObject& p) { states = &p.AddComponent<PlayerStates>(); });
    EnemyAIController& enemy = MakeEnemy(Vec3(0, 0, 4));
    engine_->Step();
    // The enemy must be marked first, or finding it unmarked later would prove nothing.
    ASSERT_TRUE(enemy.isTargeted);
    states->ActivatePassiveMode();
    // Taken with no frame since the switch to passive. At 4 shots a second, the next second would
    // otherwise add about four sounds.
    const int before = ShotSounds();
    Seconds(1.0);
    EXPECT_TRUE(weapons->currentTargets.empty());
    EXPECT_FALSE(enemy.isTargeted);
    EXPECT_EQ(ShotSounds(), before);
}

TEST_F(WeaponsShooting, AShotFliesToItsTargetAndHitsIt) {
    EnemyAIController& enemy = MakeEnemy(Vec3(0, 0, 6));
    MakePlayer();
    const std::vector<Projectile*> shots = FirstVolley();
    ASSERT_EQ(shots.size(), 1u);
    const Vec3 from = shots[0]->transform().position();
    engine_->Step();
    // At 40 units a second, one frame of 1/60 s covers about 0.67, so 0.5 is passed after a single
    // step.
    EXPECT_GT(shots[0]->transform().position().z - from.z, 0.5f) << "40 units a second, one physics step or two";
    // The shot needs under 0.15 s for the distance. The next one leaves 0.25 s after the first and
    // cannot arrive within this wait, so exactly one hit of 30 is counted.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(enemy.currentHealth, enemy.maxHealth - 30.0f);
}

}  // namespace
