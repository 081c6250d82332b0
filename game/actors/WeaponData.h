#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/actors/eWeapon.h"
#include "game/economy/RequiredResource.h"
#include "game/economy/WeaponUpgradeData.h"

// What one weapon is and how it shoots.
struct WeaponData {
    eWeapon weapon = eWeapon::Gun;
    std::string weaponName;         // menu texts only
    std::string weaponLocationKey;
    engine::Sprite weaponIcon;      // menus only
    engine::TemplateRef projectile;       // one copy per projectile fired
    engine::TemplateRef enemyHitFx;       // the shots' impact effect, when set
    engine::TemplateRef passiveDamageFX;  // shown on an enemy burning from this weapon
    float speed = 0.0f;                   // of the projectiles, units a second
    float chargeDelay = 0.0f;             // not used
    float cameraShakeIntensity = 0.0f;    // per shot
    bool projectileGoThrough = false;     // not used
    bool projectileHoming = false;
    bool hasBurst = false;                // each target gets projectileCount projectiles a shot
    float projectileHomingDuration = 0.0f;
    float projectileHomingSpeed = 0.0f;
    std::int32_t projectileCount = 1;
    std::int32_t burstOffest = 0;         // radius of the burst projectiles' random spawn offset
    // Aim scatter of burst projectiles: spawn offset x multiplier x (1 - accuracy).
    float burstAccuracyOffsetMultiplier = 0.0f;
    float burstAccuracy = 1.0f;
    WeaponUpgradeData weaponUpgradeData;  // Damage, Firerate, Range, Push, PassiveDamage
    engine::AudioClip weaponSound;
    float audioPitch = 1.0f;              // the shot sound's volume scale
    bool canUpgradeDamage = false;
    bool canUpgradeFireRate = false;
    bool canUpgradeRange = false;
    bool canUpgradePush = false;
    bool canUpgradePassiveDamage = false;  // also switches the damage over time on
    bool canUpgradeAccuracy = false;       // no stat behind it
    std::vector<RequiredResource> requiredResources;  // the price of unlocking it

    // Stored as "<Weapon>isUnlocked", 1 or 0; the gun is always unlocked.
    bool isUnlocked() const;
    void setIsUnlocked(bool unlocked) const;

    // Levels gained over the default, and levels there are to gain, summed
    // over the stats the weapon lets the player upgrade.
    std::pair<int, int> CalculateUpgradeProgress() const;
    bool IsProgressCompleted() const;
    float GetUpgradeProgress() const;  // 0..1; 0 when there is nothing to upgrade
};
ENGINE_RECORD(WeaponData, weapon, weaponName, weaponLocationKey, weaponIcon, projectile, enemyHitFx, passiveDamageFX,
              speed, chargeDelay, cameraShakeIntensity, projectileGoThrough, projectileHoming, hasBurst,
              projectileHomingDuration, projectileHomingSpeed, projectileCount, burstOffest,
              burstAccuracyOffsetMultiplier, burstAccuracy, weaponUpgradeData, weaponSound, audioPitch,
              canUpgradeDamage, canUpgradeFireRate, canUpgradeRange, canUpgradePush, canUpgradePassiveDamage,
              canUpgradeAccuracy, requiredResources)
