/*
 * Holds the player's health, shield, mode and the stats read from the player data. Start loads
 * every stat, and OnStatChange reloads a single one later. Damage drains the shield before health;
 * at zero health Die raises OnPlayerDeath and schedules either the level's failure or a revival.
 * In a repair room Update heals on timers. Each change of health or shield is followed by an
 * update of its bar, and other objects follow death, revival and mode through the events.
 */
#include "game/actors/PlayerStates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/actors/PlayerController.h"
#include "game/actors/StatBar.h"
#include "game/actors/TrainStates.h"
#include "game/actors/WeaponsManager.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/DelayedDestroy.h"
#include "game/economy/NumericFormat.h"
#include "game/economy/UITools.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "game/ui/FloatingText.h"
#include "game/ui/UIManager.h"

namespace {

constexpr engine::Color kDamageColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kHealColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kShieldHealColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr float kTextSpread = 2.0f;
constexpr float kDamageTextScale = 1.0f;
constexpr float kHealTextScale = 0.5f;
constexpr float kBarPunch = 0.05f;
constexpr float kBarPunchTime = 0.15f;
constexpr float kReviveShare = 0.5f;
constexpr float kReviveEffectLife = 3.0f;

// A missing train counts as alive, so it does not block a revival.
bool TrainIsDead() {
    const TrainStates* train = TrainStates::Existing();
    return train && train->isDead;
}

void FailLevel() {
    if (GameManager* game = GameManager::Instance()) game->LevelFailed();
}

void Shake(float duration, float amplitude, float frequency) {
    if (CameraManager* camera = CameraManager::Existing()) camera->Shake(duration, amplitude, frequency);
}

// Without player data every stat reads as 0, which also means no shield.
float PlayerValue(PlayerPropertyType type) {
    const PlayerData* data = DataManager::GetPlayerData();
    return data ? data->GetPropertyCurrentValue(type) : 0.0f;
}

}  // namespace

// Looks only at the count held and changes nothing, so it can be asked at any time, as the state
// dump does.
bool PlayerStates::WillRevive() {
    const PerksData* perks = DataManager::GetPerksData();
    return perks && perks->GetCurrentUsage(PerkType::Revive) > 0;
}

void PlayerStates::Start() {
    Singleton::Start();
    LoadStatesData();
    StatBar::SetFill(healthSlider.get(), HealthBarColor);
    StatBar::SetFill(shieldSlider.get(), ShieldBarColor);
}

void PlayerStates::OnEnable() {
    Singleton::OnEnable();
    OnStatChange += engine::Bind(this, &PlayerStates::LoadStat);
    RoomManager::OnRoomStarted += engine::Bind(this, &PlayerStates::OnRoomStarted);
    RoomManager::OnRoomCompleted += engine::Bind(this, &PlayerStates::OnRoomCompleted);
}

void PlayerStates::OnDisable() {
    OnStatChange -= engine::Bind(this, &PlayerStates::LoadStat);
    RoomManager::OnRoomStarted -= engine::Bind(this, &PlayerStates::OnRoomStarted);
    RoomManager::OnRoomCompleted -= engine::Bind(this, &PlayerStates::OnRoomCompleted);
    Singleton::OnDisable();
}

void PlayerStates::Update() {
    if (isInRepairRoom) RunHealZone();
}

// ---- stats

void PlayerStates::LoadStatesData() {
    for (const eStat stat : {eStat::Health, eStat::Shield, eStat::Speed, eStat::Radius, eStat::Heal}) LoadStat(stat);
}

void PlayerStates::LoadStat(eStat stat) {
    switch (stat) {
        case eStat::Health:
            // Loading sets the current value to the new maximum, so a reload of this stat also
            // heals the player completely. The shield below works the same way.
            maxHealth = currentHealth = static_cast<float>(LoadHealth());
            UpdateHealthSlider();
            break;
        case eStat::Shield:
            // Must be set before UpdateShieldSlider, which uses it to choose between showing and
            // hiding the shield display.
            hasShield = HasShield();
            maxShield = currentShield = static_cast<float>(LoadShield());
            UpdateShieldSlider();
            break;
        case eStat::Speed:
            maxSpeed = LoadSpeed();
            // SetSpeed replaces both the maximum and the current speed, which also ends the faster
            // running speed set by the zoom.
            if (PlayerController* controller = GetComponent<PlayerController>()) controller->SetSpeed(maxSpeed);
            break;
        case eStat::Radius: currentAttackRadius = LoadAttackRadius(true); break;
        case eStat::Heal:
            healHealthAmountHealZone = LoadHealHealthRateIn();
            healShieldAmountHealZone = LoadHealShieldRateIn();
            break;
        default: break;
    }
}

bool PlayerStates::HasShield() const { return PlayerValue(PlayerPropertyType::PlayerShield) > 0.0f; }
int PlayerStates::LoadHealth() const { return StatBar::WholeStat(PlayerValue(PlayerPropertyType::PlayerHealth)); }
int PlayerStates::LoadShield() const { return StatBar::WholeStat(PlayerValue(PlayerPropertyType::PlayerShield)); }
float PlayerStates::LoadSpeed() const { return PlayerValue(PlayerPropertyType::PlayerSpeed); }

float PlayerStates::LoadHealHealthRateIn() const {
    // A negative rate becomes 0, and Heal ignores 0.
    return std::max(PlayerValue(PlayerPropertyType::PlayerHealthRegeneration), 0.0f);
}

float PlayerStates::LoadHealShieldRateIn() const {
    return std::max(PlayerValue(PlayerPropertyType::PlayerShieldRegeneration), 0.0f);
}

// Also resizes the range circle, whatever updateWeapon says. The size is a diameter: a range of 3
// gives a circle 6 by 6. Without a weapon the radius is 0 and UpdateWeaponStates is handed null.
float PlayerStates::LoadAttackRadius(bool updateWeapon) {
    const GameData* game = DataManager::GetGameData();
    const Weapon* weapon = game ? DataManager::GetWeapon(game->CurrentWeapon()) : nullptr;
    const float r = weapon ? weapon->weaponData.weaponUpgradeData.GetPropertyCurrentValue(WeaponPropertyType::Range)
                           : 0.0f;
    if (engine::UiRect* circle = circleRadius.get()) circle->size = engine::Vec2(2.0f * r);
    if (updateWeapon) {
        if (WeaponsManager* weapons = GetComponent<WeaponsManager>()) weapons->UpdateWeaponStates(weapon);
    }
    return r;
}

// ---- damage and healing

void PlayerStates::TakeDamage(float damage) {
    // Written as !(damage > 0) so that NaN is turned away too, as every comparison with it is
    // false.
    if (isDead || !(damage > 0.0f) || currentMode == PlayerMode::Passive) return;
    ShowText("- " + UITools::ConvertDecimalValue(damage), kDamageColor, kDamageTextScale);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFX(eSounds::PlayerHit);

    if (hasShield && currentShield > 0.0f) {
        const float shieldBefore = currentShield;
        // With a shield of 10 and a hit of 25, the shield drops to 0 and the inner call takes 15
        // from health. It goes no deeper than that, because the empty shield sends the inner call
        // to the health branch.
        if (damage > shieldBefore) {
            currentShield = 0.0f;
            TakeDamage(damage - shieldBefore);  // the rest lands on health
        } else {
            currentShield -= damage;
        }
        StatBar::SetFill(shieldSlider.get(), kDamageColor);
        // The bar turns red first and the punch puts its normal colour back when it ends.
        if (damage >= 1.0f) PunchBar(shieldSlider.get(), shieldPunch_, ShieldBarColor);
        PlayEffect(shieldEffect);
        UpdateShieldSlider();
        VisualsEffectsManager::PlayHitVignette(damage, shieldVignetteColor);
        if (damage > 1.0f) PlayEffect(damageEffect);
    } else {
        currentHealth = std::max(currentHealth - damage, 0.0f);
        StatBar::SetFill(healthSlider.get(), kDamageColor);
        if (damage >= 1.0f) PunchBar(healthSlider.get(), healthPunch_, HealthBarColor);
        UpdateHealthSlider();
        if (damage > 1.0f) PlayEffect(damageEffect);
        VisualsEffectsManager::PlayHitVignette(damage, kDamageColor);
    }

    Shake(0.2f, 3.0f, 2.0f);
    // After a hit that broke through the shield the outer call gets here as well; Die returns at
    // once if the inner call has already killed the player.
    if (currentHealth <= 0.0f) {
        currentHealth = 0.0f;
        Die();
    }
}

// Does not test isDead, and Revive relies on that, since it heals before clearing the flag. The
// text shows the amount asked for: 10 healed at 95 of 100 reads as 10 and ends at 100.
void PlayerStates::Heal(float amount) {
    if (!(amount > 0.0f) || currentHealth >= maxHealth) return;
    PunchBar(healthSlider.get(), healthPunch_, HealthBarColor);
    currentHealth += amount;
    ShowText("+ " + NumericFormat::Format(amount, "F2"), kHealColor, kHealTextScale);
    currentHealth = std::min(currentHealth, maxHealth);
    UpdateHealthSlider();
}

void PlayerStates::HealShield(float amount) {
    if (!(amount > 0.0f) || currentShield >= maxShield) return;
    PunchBar(shieldSlider.get(), shieldPunch_, ShieldBarColor);
    currentShield += amount;
    ShowText("+ " + NumericFormat::Format(amount, "F2"), kShieldHealColor, kHealTextScale);
    currentShield = std::min(currentShield, maxShield);
    UpdateShieldSlider();
}

// Unlike Heal, the texts show exactly what was missing, and a bar that is already full stays
// quiet.
void PlayerStates::RestoreHealthShieldToMax() {
    const float missingHealth = maxHealth - currentHealth;
    const float missingShield = maxShield - currentShield;
    if (missingHealth > 0.0f) {
        PunchBar(healthSlider.get(), healthPunch_, HealthBarColor);
        ShowText("+ " + NumericFormat::Format(missingHealth, "F2"), kHealColor, kHealTextScale);
        currentHealth = maxHealth;
        UpdateHealthSlider();
    }
    if (missingShield > 0.0f) {
        PunchBar(shieldSlider.get(), shieldPunch_, ShieldBarColor);
        ShowText("+ " + NumericFormat::Format(missingShield, "F2"), kShieldHealColor, kHealTextScale);
        currentShield = maxShield;
        UpdateShieldSlider();
    }
}

// The timers keep running while the bars are full, so the first heal after a hit comes at once.
void PlayerStates::RunHealZone() {
    const float dt = engine::Time::Delta();
    healthTimer += dt;
    if (currentHealth < maxHealth && healthTimer >= healRate) {
        Heal(healHealthAmountHealZone);
        // Starts again from 0 instead of subtracting healRate, so a long frame gives one heal and
        // not several.
        healthTimer = 0.0f;
    }
    // Without a shield its timer stands still.
    if (!hasShield) return;
    shieldTimer += dt;
    if (currentShield < maxShield && shieldTimer >= healRate) {
        HealShield(healShieldAmountHealZone);
        shieldTimer = 0.0f;
    }
}

void PlayerStates::ApplyPassiveDamage(float duration, float interval, float amount) {
    // A tick of no time would never end.
    if (!std::isfinite(duration) || !(interval > 0.0f) || !std::isfinite(interval)) return;
    // A new call replaces the running one, so passive damage does not stack.
    StopRoutine(passiveDamageRoutine_);
    passiveDamageRoutine_ = StartRoutine(PassiveDamage(duration, interval, amount));
}

// The first hit lands at once and the wait follows it: a duration of 3 with an interval of 1 hits
// at 0, 1 and 2 seconds, three times. Hits that TakeDamage refuses, as in passive mode, still use
// up their time.
engine::Routine PlayerStates::PassiveDamage(float duration, float interval, float amount) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        TakeDamage(amount);
        co_await engine::WaitForSeconds(interval);
        elapsed += interval;
    }
}

// ---- death and revival

void PlayerStates::Die() {
    if (isDead) return;
    // Set before the event, so handlers already see a dead player and a second Die in the meantime
    // returns at the top.
    isDead = true;
    OnPlayerDeath.Raise();
    ActivatePassiveMode();
    Shake(0.5f, 5.0f, 3.0f);
    // The perk brings the player back, not the train: beside a dead train the
    // run could no longer be lost, and the zombies would go on for a wreck.
    if (!WillRevive() || TrainIsDead()) {
        ComponentExtensions::Invoke(*this, [] { FailLevel(); }, kFailDelay);
    } else {
        // The perk is not used up: every death revives while it is held; a train
        // that died while the player was down ends the level instead.
        ComponentExtensions::Invoke(
            *this,
            [this] {
                // The train is looked at again here because it may have died during the delay.
                if (TrainIsDead()) FailLevel();
                else Revive();
            },
            kReviveDelay);
    }
}

void PlayerStates::Revive() {
    // Health is 0 after a fatal hit, so a maximum of 100 brings the player back with 50. The
    // shield is not refilled.
    Heal(maxHealth * kReviveShare);
    if (ReviveFX) {
        // Cleared away once it has played, so revivals leave nothing behind.
        if (engine::GameObject* fx = engine::Instantiate(ReviveFX, transform().position(), engine::IdentityQuat()))
            DestroyAfter(*fx, kReviveEffectLife);
    }
    // Handlers run while isDead is still true and the mode is still passive; one that needs the
    // finished state has to wait for OnActiveModeEnter.
    OnPlayerRevive.Raise();
    isDead = false;
    ActivateActiveMode();
}

// ---- modes and rooms

void PlayerStates::ActivatePassiveMode() {
    // The mode changes before the event, so listeners read the new one. The event is raised on
    // every call, even if the player was passive already.
    currentMode = PlayerMode::Passive;
    OnPassiveModeEnter.Raise();
}

void PlayerStates::ActivateActiveMode() {
    currentMode = PlayerMode::Active;
    OnActiveModeEnter.Raise();
}

// Only a repair room switches the healing on, and only the completion of one switches it off;
// other rooms and null leave the flag alone.
void PlayerStates::OnRoomStarted(RoomData* room) {
    if (room && room->IsRepairRoom()) isInRepairRoom = true;
}

void PlayerStates::OnRoomCompleted(RoomData* room) {
    if (room && room->IsRepairRoom()) isInRepairRoom = false;
}

// ---- display

void PlayerStates::UpdateHealthSlider() {
    if (engine::Slider* bar = healthSlider.get()) StatBar::Show(*bar, currentHealthText.get(), currentHealth, maxHealth);
}

void PlayerStates::UpdateShieldSlider() {
    UIManager* ui = UIManager::Existing();
    engine::Slider* bar = shieldSlider.get();
    // Without a bar or a shield the whole display is hidden, so a reload that takes the shield
    // away also clears it from the screen.
    if (!bar || !hasShield) {
        if (ui) ui->HideHUD(eHud::PlayerShield);
        return;
    }
    if (ui) ui->ShowHUD(eHud::PlayerShield);
    StatBar::Show(*bar, currentShieldText.get(), currentShield, maxShield);
}

// The leading :: reaches the FloatingText class, because inside this class the plain name means
// its own member, which is passed as the first argument.
void PlayerStates::ShowText(const std::string& text, engine::Color color, float scale) {
    ::FloatingText::Spawn(FloatingText, transform().position(), kTextSpread, text, color, scale);
}

// Bounces the bar and gives its fill back its normal colour when done.
void PlayerStates::PunchBar(engine::Slider* bar, engine::Tween& punch, engine::Color restore) {
    if (!bar) return;
    // A punch may still be running. It is stopped and the scale put back to 1 first, or the new
    // bounce would start from a stretched bar and quick hits would leave it deformed.
    punch.Kill();
    engine::Transform& shape = bar->transform();
    shape.SetLocalScale(engine::Vec3(1.0f));
    // The strength is 5% of the player's own scale, not the bar's.
    punch = engine::Tweens::PunchScale(shape, transform().localScale() * kBarPunch, kBarPunchTime, 1, 1.0f);
    // The callback runs later, so it holds a Ref and looks the bar up again then, instead of
    // keeping a raw pointer.
    const engine::Ref<engine::Slider> ref(*bar);
    punch = punch.OnComplete([ref, restore] { StatBar::SetFill(ref.get(), restore); });
}

void PlayerStates::PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* particles = effect.get()) particles->Play();
}
