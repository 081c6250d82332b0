#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/actors/Weapon.h"
#include "game/actors/WeaponsObjects.h"
#include "game/actors/eStat.h"
#include "game/actors/eWeapon.h"
#include "game/core/Singleton.h"

namespace engine {
class Collider;
}
class EnemyAIController;

// The player's self-firing weapon: keeps the nearest enemies in range as its
// targets, marks them, and at the weapon's fire rate shoots each of them,
// sharing the weapon's damage, push and damage over time among the targets
// and the projectiles of a burst. Also equips, unlocks and upgrades weapons.
class WeaponsManager : public Singleton<WeaponsManager> {
public:
    // Each carries the weapon's type; nothing listens by default.
    static inline engine::StaticEvent<eWeapon> OnWeaponUnlocked;
    static inline engine::StaticEvent<eWeapon> OnWeaponEquiped;
    static inline engine::StaticEvent<eWeapon> OnWeaponUpgrade;
    static inline eWeapon _equipedWeapon = eWeapon::Gun;

    static constexpr float kCompletedDamageBonus = 1.1f;
    static constexpr float kAimHeight = 1.0f;  // shots aim this far above a target's origin

    // ---- set in the scene
    std::int64_t enemyLayer = 0;
    std::vector<WeaponsObjects> availableWeaponsObjects;

    // ---- run-time
    float enemyDetectionRadius = 100.0f;  // the target search; the weapon's range once loaded
    bool isEnemyDetected = false;         // an enemy is within attackRadius this frame
    std::vector<engine::AssetRef<Weapon>> availableWeapons;
    engine::Ref<engine::GameObject> projectileSpawnPoint;
    engine::Ref<engine::ParticleSystem> currentMuzzle;
    bool canShoot = true;
    float damage = 0.0f;
    float attackRadius = 0.0f;
    float push = 0.0f;
    float pasiveDamage = 0.0f;
    float fireRate = 0.0f;  // shots a second
    int multipleTargets = 1;
    // The targets, and beside each the enemy controller it was marked through
    // (empty when it has none).
    std::vector<engine::Ref<engine::GameObject>> currentTargets;
    std::vector<engine::Ref<EnemyAIController>> targetControllers;
    engine::AssetRef<Weapon> currentWeapon;
    eWeapon currentWeaponType = eWeapon::Gun;
    float nextFireTime = 0.0f;  // seconds until the next shot may go
    std::uint64_t shotsFired = 0;  // shots since the scene loaded, whatever the number of targets

    void UpdateWeaponStates(const Weapon* weapon);
    float LoadDamage() const;
    float LoadDPS() const;
    float CalculateWeaponDPS(eWeapon type) const;
    void HandleStatChange(eStat stat);
    void UpdateMultipleTargets();
    bool ShootCondition() const;

    // Enemy objects within the search radius, nearest first (ties in the
    // physics query's order). Valid until the next call.
    const std::vector<engine::Ref<engine::GameObject>>& GetTargetsInRange();
    // The nearest enemy within the search radius, or null.
    engine::GameObject* GetHomingTarget() const;

    void Shoot();
    void ShootAtTarget(engine::GameObject* target, const WeaponData& data, float damagePerTarget,
                       float pushPerTarget, float passivePerTarget);
    engine::Vec3 GetShootDirection(const engine::GameObject* target, engine::Vec3 offset,
                                   const WeaponData& data) const;
    void SetupProjectile(engine::GameObject& shot, engine::Vec3 direction, const WeaponData& data, float shotDamage,
                         float shotPush, float shotPassiveDamage, engine::GameObject* target) const;

    // Equips that weapon's model and reloads its values; nothing for a weapon not on offer.
    void SwitchToWeapon(eWeapon type);
    void UpdateWeaponObject();
    static void EquipWeapon(eWeapon type);
    // Pays the price and unlocks it when the resources suffice; true when it is unlocked now.
    bool UnlockWeapon(eWeapon type);
    void ForceUnlockWeapon(eWeapon type);
    static void UpgradeWeapon(eWeapon type);
    Weapon* GetWeapon(eWeapon type) const;

    void ClearTargets();
    void UpdateTargets();

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DropDestroyedTargets();
    void Unmark(std::size_t index);
    void MarkNew(engine::GameObject& target);
    void FindEnemies(float radius) const;
    engine::Vec3 SpawnPosition() const;

    // Kept between frames so that targeting and shooting allocate nothing once warm.
    mutable std::vector<engine::Collider*> overlap_;
    std::vector<engine::Ref<engine::GameObject>> inRange_;
    std::vector<float> inRangeDistances_;
    std::vector<engine::Ref<engine::GameObject>> shotTargets_;
};
ENGINE_COMPONENT(WeaponsManager, enemyLayer, availableWeaponsObjects)
