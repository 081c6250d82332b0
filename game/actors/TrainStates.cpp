// The train's numbers: loading them, damage, healing, regeneration and death.

#include "game/actors/TrainStates.h"

#include <cmath>
#include <limits>

#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/StatBar.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/economy/NumericFormat.h"
#include "game/economy/UITools.h"
#include "game/flow/DataManager.h"
#include "game/flow/SoundManager.h"
#include "game/core/DelayedDestroy.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"

namespace {

constexpr engine::Color kDamageTextColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kHealTextColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kShieldHealTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr float kTextOffsetRange = 2.0f;
constexpr float kDamageTextScale = 1.0f;
constexpr float kHealTextScale = 0.5f;
constexpr float kEffectLife = 3.0f;
constexpr float kHitShakeDuration = 0.4f;
constexpr float kDeathShakeDuration = 0.5f;
constexpr float kShakeAmplitude = 5.0f;
constexpr float kShakeFrequency = 3.0f;
constexpr int kDeathExplosions = 5;
constexpr float kExplosionSpacing = 0.3f;
constexpr float kExplosionSpread = 2.0f;
constexpr float kExplosionLife = 5.0f;
constexpr float kHeavyExplosionShare = 0.3f;

float GameTime() { return static_cast<float>(engine::Time::Elapsed()); }

// Reads 0 without train data, which HasShield takes as no shield.
float TrainStat(TrainPropertyType type) {
    const TrainData* data = DataManager::GetTrainData();
    return data ? data->GetPropertyCurrentValue(type) : 0.0f;
}

void PlaySound(eSounds sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundFX(sound);
}

void ShakeCamera(float duration) {
    if (CameraManager* camera = CameraManager::Existing()) camera->Shake(duration, kShakeAmplitude, kShakeFrequency);
}

}  // namespace

// Static, so a caller needs no train at hand; an enabled train hears it through LoadStat and
// reloads that one stat.
void TrainStates::TriggerStatChange(eStat stat) { OnStatChange(stat); }

void TrainStates::Start() {
    Singleton::Start();
    // Loading comes first, because UpdateVisuals takes the glow and the light from the health it
    // sets.
    LoadStatesData();
    SetHealthFill(HealthBarColor);
    SetShieldFill(ShieldBarColor);
    UpdateVisuals();
}

void TrainStates::OnEnable() {
    Singleton::OnEnable();
    // An instance marked as destroyed subscribes to nothing and leaves the bars alone.
    if (m_IsDestroyed) return;
    OnStatChange += engine::Bind(this, &TrainStates::LoadStat);
    RoomManager::OnRoomStarted += engine::Bind(this, &TrainStates::OnRoomStarted);
    RoomManager::OnRoomCompleted += engine::Bind(this, &TrainStates::OnRoomCompleted);
    ShowBars(true);
}

// Mirrors OnEnable: the events are static and outlive the train, so each handler added there has
// to be removed here.
void TrainStates::OnDisable() {
    Singleton::OnDisable();
    OnStatChange -= engine::Bind(this, &TrainStates::LoadStat);
    RoomManager::OnRoomStarted -= engine::Bind(this, &TrainStates::OnRoomStarted);
    RoomManager::OnRoomCompleted -= engine::Bind(this, &TrainStates::OnRoomCompleted);
    ShowBars(false);
}

// ---- stats

void TrainStates::LoadStatesData() {
    LoadStat(eStat::Health);
    LoadStat(eStat::Shield);
    LoadStat(eStat::Heal);
}

void TrainStates::LoadStat(eStat stat) {
    // Without the train's data the construction values stay.
    if (!DataManager::GetTrainData()) return;
    switch (stat) {
        case eStat::Health:
            // Loading also refills: a train at 40 of 100 whose maximum becomes 120 stands at 120
            // of 120 afterwards.
            maxHealth = currentHealth = static_cast<float>(LoadHealth());
            UpdateHealthSlider();
            break;
        case eStat::Shield:
            // Set before the bar is updated, since UpdateShieldSlider hides the bar of a train
            // without a shield.
            hasShield = HasShield();
            maxShield = currentShield = static_cast<float>(LoadShield());
            UpdateShieldSlider();
            break;
        case eStat::Heal:
            healHealthAmountHealZone = LoadHealHealthRateIn();
            healShieldAmountHealZone = LoadHealShieldRateIn();
            break;
        default: break;
    }
}

bool TrainStates::HasShield() const { return TrainStat(TrainPropertyType::TrainShield) > 0.0f; }
int TrainStates::LoadHealth() const { return StatBar::WholeStat(TrainStat(TrainPropertyType::TrainHealth)); }
int TrainStates::LoadShield() const { return StatBar::WholeStat(TrainStat(TrainPropertyType::TrainShield)); }

float TrainStates::LoadHealHealthRateIn() const {
    const float rate = TrainStat(TrainPropertyType::TrainHealthRegeneration);
    // Negative and NaN rates come out as 0.
    return rate > 0.0f ? rate : 0.0f;
}

float TrainStates::LoadHealShieldRateIn() const {
    const float rate = TrainStat(TrainPropertyType::TrainShieldRegeneration);
    return rate > 0.0f ? rate : 0.0f;
}

// A maximum of 0 gives 0 instead of a division by zero.
float TrainStates::GetHealthPercentage() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f; }
float TrainStates::GetShieldPercentage() const { return maxShield > 0.0f ? currentShield / maxShield : 0.0f; }

// ---- damage

void TrainStates::TakeDamage(float damage) {
    // The negated comparison turns away NaN together with zero and negative damage.
    if (isDead || !(damage > 0.0f) || currentMode == TrainMode::Passive) return;
    ShowFloatingText("- " + UITools::ConvertDecimalValue(damage), kDamageTextColor, kTextOffsetRange,
                     kDamageTextScale);
    PlaySound(eSounds::PlayerHit);
    // Any hit, on shield or health, restarts both regeneration delays that Update measures from
    // this time, and running regeneration is stopped below so that it has to wait them out.
    lastDamageTime = GameTime();
    StopRoutine(healthRegenerationRoutine);
    StopRoutine(shieldRegenerationRoutine);

    // The shield takes the hit first, while it has anything left; DamageShield sends the excess
    // back through TakeDamage.
    if (hasShield && currentShield > 0.0f) DamageShield(damage);
    else DamageHealth(damage);

    UpdateVisuals();
    // When a hit breaks the shield, the nested TakeDamage may already have called Die. This outer
    // pass then calls it again, and the isDead test there makes that a no-op.
    if (currentHealth <= 0.0f) {
        currentHealth = 0.0f;
        Die();
    }
}

void TrainStates::DamageShield(float damage) {
    // With 30 shield, a hit of 50 empties it and passes 20 on to health. A hit of exactly 30 takes
    // the other branch and leaves 0 with nothing to pass on.
    if (damage > currentShield) {
        const float remainder = damage - currentShield;
        // Must be zero before the nested call: TakeDamage chooses the shield while it is above 0
        // and would come straight back here.
        currentShield = 0.0f;
        TakeDamage(remainder);  // lands on health as a hit of its own
    } else {
        currentShield -= damage;
    }
    SetShieldFill(kDamageTextColor);
    if (engine::Slider* bar = shieldSlider.get(); bar && damage >= 1.0f) {
        // The callback holds a Ref and looks the train up when the punch ends, because the train
        // may be gone by then.
        const engine::Ref<TrainStates> self(*this);
        PunchSlider(*bar, shieldPunch, [self] {
            if (TrainStates* train = self.get()) train->SetShieldFill(train->ShieldBarColor);
        });
    }
    if (engine::ParticleSystem* effect = shieldEffect.get()) effect->Play();
    UpdateShieldSlider();
    // The vignette gets the whole hit, including any part that went through to health.
    VisualsEffectsManager::PlayHitVignette(damage, shieldVignetteColor);
    if (engine::ParticleSystem* effect = damageEffect.get(); effect && damage > 1.0f) effect->Play();
}

void TrainStates::DamageHealth(float damage) {
    currentHealth = std::max(currentHealth - damage, 0.0f);
    SetHealthFill(kDamageTextColor);
    engine::Slider* bar = healthSlider.get();
    // From 1 damage up, the bar's value, label and band colour wait for the punch's completion. A
    // smaller hit plays no punch, so the bar is updated at once.
    if (bar && damage >= 1.0f) {
        const engine::Ref<TrainStates> self(*this);
        PunchSlider(*bar, healthPunch, [self] {
            if (TrainStates* train = self.get()) train->UpdateHealthSlider();
        });
    } else {
        UpdateHealthSlider();
    }
    OnHealthChanged(currentHealth, maxHealth);
    // The band is read after the subtraction, so the very hit that brings health into the critical
    // band already shows the critical effect.
    ShowDamageEffect(HealthBand() == TrainHealthBand::Critical, damage);
}

void TrainStates::ShowDamageEffect(bool critical, float damage) {
    // Without a critical template, a critical hit falls back to the ordinary particles, which need
    // more than 1 damage.
    if (critical && criticalDamageFX) {
        SpawnEffect(criticalDamageFX, kEffectLife);
        ShakeCamera(kHitShakeDuration);
    } else if (engine::ParticleSystem* effect = damageEffect.get(); effect && damage > 1.0f) {
        effect->Play();
    }
}

void TrainStates::ApplyPassiveDamage(float duration, float interval, float amount) {
    // A tick needs time between hits and an end, or the routine would never end.
    if (!std::isfinite(duration) || !(interval > 0.0f) || !std::isfinite(interval)) return;
    // A new call replaces the passive damage still running; the two don't add up.
    StopRoutine(passiveDamageRoutine);
    passiveDamageRoutine = StartRoutine(PassiveDamage(duration, interval, amount));
}

// The first hit comes before any wait, and elapsed adds up the intervals waited. A duration of 3
// with an interval of 1 hits at 0, 1 and 2 seconds. Each tick is an ordinary TakeDamage, so shield
// and passive mode apply.
engine::Routine TrainStates::PassiveDamage(float duration, float interval, float amount) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        TakeDamage(amount);
        co_await engine::WaitForSeconds(interval);
        elapsed += interval;
    }
    // Emptied at the natural end, so the handle no longer refers to a finished routine.
    passiveDamageRoutine = {};
}

// ---- healing

void TrainStates::Heal(float amount) {
    if (!(amount > 0.0f) || currentHealth >= maxHealth) return;
    const float before = currentHealth;
    currentHealth = std::min(maxHealth, currentHealth + amount);
    // An amount too small to move the float, such as 0.000001 on 100, ends here without text,
    // effect or event.
    if (!(currentHealth > before)) return;
    // Starting this punch first completes an unfinished hit punch, whose callback redraws the bar.
    // UpdateHealthSlider below then has the last word.
    if (engine::Slider* bar = healthSlider.get()) PunchSlider(*bar, healthPunch, {});
    ShowFloatingText("+ " + NumericFormat::Format(amount, "F2"), kHealTextColor, kTextOffsetRange, kHealTextScale);
    UpdateHealthSlider();
    if (healFX) SpawnEffect(healFX, kEffectLife);
    UpdateVisuals();
    OnHealthChanged(currentHealth, maxHealth);
}

void TrainStates::HealShield(float amount) {
    if (!(amount > 0.0f) || currentShield >= maxShield) return;
    const float before = currentShield;
    currentShield = std::min(maxShield, currentShield + amount);
    if (!(currentShield > before)) return;
    if (engine::Slider* bar = shieldSlider.get()) PunchSlider(*bar, shieldPunch, {});
    ShowFloatingText("+ " + NumericFormat::Format(amount, "F2"), kShieldHealTextColor, kTextOffsetRange,
                     kHealTextScale);
    // No UpdateVisuals or OnHealthChanged here: glow, warning light and that event follow health
    // alone.
    UpdateShieldSlider();
    if (!healFX) return;
    if (engine::GameObject* effect = SpawnEffect(healFX, kEffectLife)) {
        if (engine::MeshRenderer* renderer = effect->GetComponentInChildren<engine::MeshRenderer>(true)) {
            // Health and shield heals share one template; the yellow tint tells the shield's
            // apart.
            for (engine::MaterialInstance& material : renderer->materials())
                material.SetColor("_BaseColor", {1.0f, 1.0f, 0.0f, 0.7f});
        }
    }
}

void TrainStates::RestoreHealthShieldToMax() {
    // Both gaps are taken before anything changes, as they decide which bars react and which
    // amounts are shown: 80 of 100 announces 20.
    const float missingHealth = maxHealth - currentHealth;
    const float missingShield = maxShield - currentShield;
    if (missingHealth > 0.0f) {
        if (engine::Slider* bar = healthSlider.get()) PunchSlider(*bar, healthPunch, {});
        currentHealth = maxHealth;
        ShowFloatingText("+ " + NumericFormat::Format(missingHealth, "F2"), kHealTextColor, kTextOffsetRange,
                         kHealTextScale);
        UpdateHealthSlider();
        OnHealthChanged(currentHealth, maxHealth);
    }
    if (missingShield > 0.0f) {
        if (engine::Slider* bar = shieldSlider.get()) PunchSlider(*bar, shieldPunch, {});
        currentShield = maxShield;
        ShowFloatingText("+ " + NumericFormat::Format(missingShield, "F2"), kShieldHealTextColor, kTextOffsetRange,
                         kHealTextScale);
        UpdateShieldSlider();
    }
    UpdateVisuals();
    // Plays at double scale, and even when nothing was missing.
    if (healFX) SpawnEffect(healFX, kEffectLife, 2.0f);
}

// ---- regeneration

void TrainStates::OnRoomStarted(RoomData* room) {
    // Other room types, and a null room, leave the flag as it is.
    if (room && room->roomType == RoomType::Repair) canRegenerate = true;
}

void TrainStates::OnRoomCompleted(RoomData* room) {
    if (room && room->roomType == RoomType::Repair) canRegenerate = false;
}

void TrainStates::Update() {
    // The flag governs the start of a routine, not one already running.
    if (!canRegenerate) return;
    const float now = GameTime();
    // After a hit at 10 s, the default delays let health start at 14 s and the shield at 13 s. The
    // handle test keeps a second routine from doubling the rate.
    if (!healthRegenerationRoutine && now >= lastDamageTime + healthRegenerationDelay && currentHealth < maxHealth) {
        StopRoutine(healthRegenerationRoutine);
        healthRegenerationRoutine = StartRoutine(HealthRegeneration());
    }
    if (hasShield && !shieldRegenerationRoutine && now >= lastDamageTime + shieldRegenerationDelay &&
        currentShield < maxShield) {
        StopRoutine(shieldRegenerationRoutine);
        shieldRegenerationRoutine = StartRoutine(ShieldRegeneration());
    }
}

// Heals first and then waits a second, which makes the rate an amount per second. From 88 of 100
// at rate 5 it goes 93, 98, 100, as Heal caps the last step.
engine::Routine TrainStates::HealthRegeneration() {
    while (currentHealth < maxHealth) {
        Heal(healthRegenerationRate);
        co_await engine::WaitForSeconds(1.0f);
    }
    // Update starts a routine only on an empty handle, so this is what allows regeneration after
    // the next loss of health.
    healthRegenerationRoutine = {};
}

engine::Routine TrainStates::ShieldRegeneration() {
    // hasShield is tested again on each pass because LoadStat can take the shield away while the
    // routine waits.
    while (hasShield && currentShield < maxShield) {
        HealShield(shieldRegenerationRate);
        co_await engine::WaitForSeconds(1.0f);
    }
    shieldRegenerationRoutine = {};
}

// ---- modes and death

void TrainStates::ActivatePassiveMode() {
    // The mode changes before the event, so listeners already see the new one. TakeDamage now
    // returns at once, while healing still works.
    currentMode = TrainMode::Passive;
    OnPassiveModeEnter();
}

void TrainStates::ActivateActiveMode() {
    currentMode = TrainMode::Active;
    OnActiveModeEnter();
}

void TrainStates::Die() {
    if (isDead) return;
    // Set before the event, so a listener that calls Die or TakeDamage again is turned away.
    isDead = true;
    OnTrainDeath();
    // Five separate routines, started together, go off at 0, 0.3, 0.6, 0.9 and 1.2 seconds.
    for (int i = 0; i < kDeathExplosions; ++i) StartRoutine(DelayedExplosion(static_cast<float>(i) * kExplosionSpacing));
    ShakeCamera(kDeathShakeDuration);
    PlaySound(eSounds::Explosion);
    if (PlayerStates* player = PlayerStates::Existing()) player->Die();
}

engine::Routine TrainStates::DelayedExplosion(float delay) {
    co_await engine::WaitForSeconds(delay);
    const engine::Vec3 p = engine::Random::InsideUnitSphere();
    // The critical effect is chosen when the random value is above the threshold; otherwise, or
    // without that template, DeathFX is used.
    const bool heavy = criticalDamageFX && engine::Random::Value() > kHeavyExplosionShare;
    const engine::TemplateRef& chosen = heavy ? criticalDamageFX : DeathFX;
    if (!chosen) co_return;
    // The absolute value of y keeps explosions from appearing below the train's position, while x
    // and z spread to both sides.
    const engine::Vec3 at = transform().position() + engine::Vec3(kExplosionSpread * p.x,
                                                                  std::abs(kExplosionSpread * p.y),
                                                                  kExplosionSpread * p.z);
    engine::GameObject* made = engine::Instantiate(chosen, at, engine::IdentityQuat());
    if (!made) co_return;
    made->transform().SetLocalScale(made->transform().localScale() * (1.5f + engine::Random::Value()));
    DestroyAfter(*made, kExplosionLife);
}
