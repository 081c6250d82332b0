// What each perk does at once when it is chosen.

#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/actors/Weapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/TrainData.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerkManager.h"
#include "game/traps/TrapManager.h"

namespace {

// A share of maximum health, not of what is missing: a maximum of 90 heals 30.
constexpr float kFastRepairShare = 1.0f / 3.0f;

// The level goes up before the stat change is announced, so a listener that reads the level again
// finds the new one. The announcement goes out even when there is no player data.
void RaisePlayer(PlayerPropertyType property, eStat stat) {
    if (PlayerData* player = DataManager::GetPlayerData()) player->IncreasePropertyLevel(property);
    PlayerStates::TriggerStatChange(stat);
}

void RaiseTrain(TrainPropertyType property, eStat stat) {
    if (TrainData* train = DataManager::GetTrainData()) train->IncreasePropertyLevel(property);
    TrainStates::TriggerStatChange(stat);
}

// Raises the property on every weapon the data manager lists, not just the one in hand, then
// announces once after the loop rather than once per weapon.
void RaiseWeapons(WeaponPropertyType property, eStat stat) {
    for (Weapon* weapon : DataManager::GetWeapons()) weapon->weaponData.weaponUpgradeData.IncreasePropertyLevel(property);
    PlayerStates::TriggerStatChange(stat);
}

// Asks for one trap of the type per call, so taking the same perk again asks for another
// activation.
void ActivateTrap(TrapType type) {
    if (TrapManager* traps = TrapManager::Instance()) traps->ActivateOneTrap(type);
}

void FastRepair() {
    // Player and train are looked up separately, so one is healed even when the other does not
    // exist.
    if (PlayerStates* player = PlayerStates::Existing()) player->Heal(player->maxHealth * kFastRepairShare);
    if (TrainStates* train = TrainStates::Existing()) train->Heal(train->maxHealth * kFastRepairShare);
}

void WeaponDamage() { RaiseWeapons(WeaponPropertyType::Damage, eStat::Damage); }
void WeaponRange() { RaiseWeapons(WeaponPropertyType::Range, eStat::Radius); }
// Fire rate is announced as a Damage change, as push is, so whatever refreshes on Damage has to
// cover these too.
void WeaponFireRate() { RaiseWeapons(WeaponPropertyType::Firerate, eStat::Damage); }
void BetterShoes() { RaisePlayer(PlayerPropertyType::PlayerSpeed, eStat::Speed); }
void TrainLife() { RaiseTrain(TrainPropertyType::TrainHealth, eStat::Health); }
void TrainArmor() { RaiseTrain(TrainPropertyType::TrainShield, eStat::Shield); }

}  // namespace

// Nothing here checks the usage count or remembers earlier calls: each call applies the effect
// again, and limiting that is up to the caller. There is no default case, so a new PerkType value
// does nothing until it is given one.
void PerkManager::ApplyPerkEffects(PerkType perk) {
    switch (perk) {
        case PerkType::BetterShoes: BetterShoes(); break;
        // Has the same immediate effect as the WeaponFireRate perk.
        case PerkType::BetterGun: WeaponFireRate(); break;
        case PerkType::PlayerLife: RaisePlayer(PlayerPropertyType::PlayerHealth, eStat::Health); break;
        case PerkType::PlayerArmor: RaisePlayer(PlayerPropertyType::PlayerShield, eStat::Shield); break;
        case PerkType::WeaponDamage: WeaponDamage(); break;
        case PerkType::WeaponRange: WeaponRange(); break;
        case PerkType::WeaponFireRate: WeaponFireRate(); break;
        case PerkType::WeaponPush: RaiseWeapons(WeaponPropertyType::Push, eStat::Damage); break;
        // Combined perks reuse the single helpers, so each part sends its own stat change; this
        // one sends Damage and then Radius.
        case PerkType::SuperShooter:
            WeaponDamage();
            WeaponRange();
            break;
        case PerkType::FastLearner:
            WeaponFireRate();
            BetterShoes();
            break;
        // Two damage raises and one fire-rate raise, which makes three Damage announcements in
        // all.
        case PerkType::StrongHand:
            WeaponDamage();
            WeaponDamage();
            WeaponFireRate();
            break;
        case PerkType::MultipleTarget: RaisePlayer(PlayerPropertyType::PlayerMaxTargets, eStat::MultipleTargets); break;
        case PerkType::FastRepair: FastRepair(); break;
        case PerkType::TrainLife: TrainLife(); break;
        case PerkType::TrainArmor: TrainArmor(); break;
        // Raises the train's health and shield levels; unlike FastRepair, it does not call Heal.
        case PerkType::HealthKit:
            TrainLife();
            TrainArmor();
            break;
        // Twice what HealthKit does: two raises of health and two of shield, taken in turn.
        case PerkType::StrongSteel:
            TrainLife();
            TrainArmor();
            TrainLife();
            TrainArmor();
            break;
        case PerkType::SlowTrap: ActivateTrap(TrapType::SlowTrap); break;
        case PerkType::TurretTrap: ActivateTrap(TrapType::Turret); break;
        case PerkType::FireArrowTrap: ActivateTrap(TrapType::ArrowShooter); break;
        case PerkType::SpikeTrap: ActivateTrap(TrapType::SpikeTrap); break;
        case PerkType::GrenadeLauncherTrap: ActivateTrap(TrapType::GrenadeLauncher); break;
        case PerkType::FlamethrowerTrap: ActivateTrap(TrapType::FlameThrower); break;
        case PerkType::ElectricTrap: ActivateTrap(TrapType::EletricTrap); break;
        case PerkType::MachineGunTrap: ActivateTrap(TrapType::MachineGun); break;
        // Works on all traps through the manager instead of activating one.
        case PerkType::BetterTraps:
            if (TrapManager* traps = TrapManager::Instance()) traps->UpgradeAllTraps();
            break;
        // Read from the usage count by the shots and the player, or by nothing.
        case PerkType::PiercingBullet:
        case PerkType::FireBullet:
        case PerkType::BouncingBullet:
        case PerkType::LastBullet:
        case PerkType::SlowDownBullet:
        case PerkType::ExplosiveBullet:
        case PerkType::FirstBullet:
        case PerkType::Revive: break;
    }
}
