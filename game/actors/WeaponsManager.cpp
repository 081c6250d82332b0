/*
 * Loads the equipped weapon's stats into the manager's fields and handles equipping, buying and
 * upgrade notices. On awake it collects the weapons on offer, then restores the saved choice.
 * SwitchToWeapon is the central step: it sets the current weapon, saves the choice, shows the
 * model and reloads the values. Later stat changes arrive through PlayerStates::OnStatChange and
 * reload the values again. EquipWeapon is separate and only records the type and tells listeners.
 */
#include "game/actors/WeaponsManager.h"

#include "engine/runtime/StoredSettings.h"
#include "game/actors/PlayerMode.h"
#include "game/actors/PlayerStates.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameData.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"

namespace {

void RaiseIfHeard(const engine::StaticEvent<eWeapon>& event, eWeapon type) {
    if (!event.IsEmpty()) event.Raise(type);
}

float StatOf(const Weapon& weapon, WeaponPropertyType type) {
    return weapon.weaponData.weaponUpgradeData.GetPropertyCurrentValue(type);
}

// Damage with the bonus for a completed weapon: 20 becomes 20 x 1.1 = 22.
float DamageOf(const Weapon& weapon) {
    const float damage = StatOf(weapon, WeaponPropertyType::Damage);
    return weapon.weaponData.IsProgressCompleted() ? damage * WeaponsManager::kCompletedDamageBonus : damage;
}

void PlayBuy() {
    HapticManager::Haptic(HapticPattern::Success);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFX(eSounds::Buy);
}

}  // namespace

void WeaponsManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    availableWeapons.clear();
    // The list has to be filled before SwitchToWeapon below, which looks the saved weapon up in
    // it.
    for (Weapon* weapon : DataManager::GetWeapons()) availableWeapons.emplace_back(weapon);
    const GameData* game = DataManager::GetGameData();
    const eWeapon saved = game ? game->CurrentWeapon() : eWeapon::Gun;
    EquipWeapon(saved);
    SwitchToWeapon(saved);
    UpdateMultipleTargets();
}

void WeaponsManager::OnEnable() {
    Singleton::OnEnable();
    PlayerStates::OnStatChange += engine::Bind(this, &WeaponsManager::HandleStatChange);
}

void WeaponsManager::OnDisable() {
    // Has to bind the same object and method as OnEnable, or the handler would stay subscribed
    // after the component is disabled.
    PlayerStates::OnStatChange -= engine::Bind(this, &WeaponsManager::HandleStatChange);
    Singleton::OnDisable();
}

// ---- loaded values

void WeaponsManager::UpdateWeaponStates(const Weapon* weapon) {
    // Damage comes from currentWeapon and not from the argument, so a caller sets currentWeapon
    // first. With neither set, damage becomes 0 and the other values stay as they were.
    damage = LoadDamage();
    if (!weapon) return;
    fireRate = StatOf(*weapon, WeaponPropertyType::Firerate);
    attackRadius = StatOf(*weapon, WeaponPropertyType::Range);
    push = StatOf(*weapon, WeaponPropertyType::Push);
    pasiveDamage = StatOf(*weapon, WeaponPropertyType::PassiveDamage);
    enemyDetectionRadius = attackRadius;
}

float WeaponsManager::LoadDamage() const {
    const Weapon* weapon = currentWeapon.get();
    return weapon ? DamageOf(*weapon) : 0.0f;
}

float WeaponsManager::LoadDPS() const {
    const GameData* game = DataManager::GetGameData();
    const Weapon* named = game ? DataManager::GetWeapon(game->CurrentWeapon()) : nullptr;
    // The damage is the equipped weapon's and the rate is that of the weapon saved in GameData;
    // SwitchToWeapon sets both to the same type.
    return named ? LoadDamage() * StatOf(*named, WeaponPropertyType::Firerate) : 0.0f;
}

float WeaponsManager::CalculateWeaponDPS(eWeapon type) const {
    // Looks in DataManager rather than availableWeapons, so the weapon need not be equipped.
    // Damage 22 at 2 shots a second gives 44.
    const Weapon* weapon = DataManager::GetWeapon(type);
    return weapon ? DamageOf(*weapon) * StatOf(*weapon, WeaponPropertyType::Firerate) : 0.0f;
}

void WeaponsManager::HandleStatChange(eStat stat) {
    switch (stat) {
        case eStat::Damage:
        // Either stat reloads all the weapon's values, since a level gained can also complete the
        // weapon and bring in the damage bonus.
        case eStat::Radius: UpdateWeaponStates(currentWeapon.get()); break;
        case eStat::MultipleTargets: UpdateMultipleTargets(); break;
        default: break;
    }
}

void WeaponsManager::UpdateMultipleTargets() {
    const PlayerData* player = DataManager::GetPlayerData();
    if (!player) return;
    // The cast drops the fraction, so 2.9 gives 2 targets. Without player data the previous count
    // stays.
    multipleTargets = static_cast<int>(player->GetPropertyCurrentValue(PlayerPropertyType::PlayerMaxTargets));
}

bool WeaponsManager::ShootCondition() const {
    const PlayerStates* states = GetComponent<PlayerStates>();
    // A missing PlayerStates does not block shooting; only a present one in Passive mode does.
    return currentWeapon && isEnemyDetected && !(states && states->currentMode == PlayerMode::Passive);
}

// ---- equipping, unlocking, upgrading

Weapon* WeaponsManager::GetWeapon(eWeapon type) const {
    for (const engine::AssetRef<Weapon>& weapon : availableWeapons) {
        if (Weapon* w = weapon.get(); w && w->weaponData.weapon == type) return w;
    }
    return nullptr;
}

// Reloads the new weapon's values at once, so it never fires with the old one's.
void WeaponsManager::SwitchToWeapon(eWeapon type) {
    Weapon* weapon = GetWeapon(type);
    // A weapon not on offer leaves the equipped one and the saved choice untouched.
    if (!weapon) return;
    // These two are set before the updates below: LoadDamage reads currentWeapon, and
    // UpdateWeaponObject compares against currentWeaponType.
    currentWeapon = weapon;
    currentWeaponType = type;
    if (GameData* game = DataManager::GetGameData()) game->SetCurrentWeapon(type);
    UpdateWeaponObject();
    UpdateWeaponStates(weapon);
    if (PlayerStates* states = GetComponent<PlayerStates>()) states->currentAttackRadius = states->LoadAttackRadius(false);
}

void WeaponsManager::UpdateWeaponObject() {
    // All models are hidden before one is shown, so a model shared by two entries is not hidden
    // again after its match. When no entry matches, the muzzle and spawn point keep their old
    // values.
    for (const WeaponsObjects& entry : availableWeaponsObjects) {
        if (engine::GameObject* model = entry.weaponObject.get()) model->SetActive(false);
    }
    for (const WeaponsObjects& entry : availableWeaponsObjects) {
        if (entry.weaponType != currentWeaponType) continue;
        if (engine::GameObject* model = entry.weaponObject.get()) model->SetActive(true);
        currentMuzzle = entry.weaponMuzzle;
        projectileSpawnPoint = entry.projectileSpawnPos;
    }
}

void WeaponsManager::EquipWeapon(eWeapon type) {
    _equipedWeapon = type;
    RaiseIfHeard(OnWeaponEquiped, type);
}

bool WeaponsManager::UnlockWeapon(eWeapon type) {
    Weapon* weapon = GetWeapon(type);
    if (!weapon) return false;
    // A weapon the player owns is not paid for again.
    if (weapon->weaponData.isUnlocked()) return true;
    // The whole price is checked before anything is removed, so a refused purchase costs nothing.
    if (!weapon->CanUnlockWeapon()) return false;
    {
        // Paid and owned together, and on the disk before the purchase is shown.
        const engine::StoredSettings::DurableBatch purchase;
        for (const RequiredResource& price : weapon->weaponData.requiredResources)
            ResourcesManager::RemoveResources(price.Type, price.Amount);
        weapon->weaponData.setIsUnlocked(true);
    }
    PlayBuy();
    RaiseIfHeard(OnWeaponUnlocked, type);
    return true;
}

// Skips the price and the ownership test, so a weapon already owned gets the sound and the event
// again.
void WeaponsManager::ForceUnlockWeapon(eWeapon type) {
    Weapon* weapon = GetWeapon(type);
    if (!weapon) return;
    weapon->weaponData.setIsUnlocked(true);
    PlayBuy();
    RaiseIfHeard(OnWeaponUnlocked, type);
    SwitchToWeapon(type);
    EquipWeapon(type);
}

// Raises the event only; the level itself is increased in the weapon's upgrade data.
void WeaponsManager::UpgradeWeapon(eWeapon type) { RaiseIfHeard(OnWeaponUpgrade, type); }
