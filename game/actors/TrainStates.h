#pragma once

#include <functional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/actors/TrainHealthBand.h"
#include "game/actors/TrainMode.h"
#include "game/actors/eStat.h"
#include "game/core/Singleton.h"

class RoomData;

// The armoured train: its health and optional shield, taken from the train's
// upgrades, the damage it takes, its regeneration in repair rooms, its bars,
// glow and warning light, and its death, which blows it up and kills the player.
class TrainStates : public Singleton<TrainStates> {
public:
    static inline engine::StaticEvent<> OnActiveModeEnter{[] {}};
    static inline engine::StaticEvent<> OnPassiveModeEnter{[] {}};
    static inline engine::StaticEvent<eStat> OnStatChange{[](eStat) {}};
    static inline engine::StaticEvent<> OnTrainDeath{[] {}};
    // Current and maximum health, after damage, a heal or a refill.
    static inline engine::StaticEvent<float, float> OnHealthChanged{[](float, float) {}};

    TrainMode currentMode = TrainMode::Active;
    bool isDead = false;
    bool hasShield = false;
    // The train's regeneration upgrades, offered to displays; the train's own
    // regeneration uses the rates below.
    float healHealthAmountHealZone = 0.0f;
    float healShieldAmountHealZone = 0.0f;

    float healthRegenerationRate = 5.0f;   // health per second
    float healthRegenerationDelay = 4.0f;  // seconds after the last hit
    float shieldRegenerationRate = 8.0f;
    float shieldRegenerationDelay = 3.0f;

    // ---- display
    engine::Ref<engine::UiText> currentHealthText;
    engine::Ref<engine::UiText> currentShieldText;
    engine::Ref<engine::Slider> healthSlider;  // its fill rect carries the fill image
    engine::Ref<engine::Slider> shieldSlider;
    engine::Ref<engine::ParticleSystem> damageEffect;
    engine::Ref<engine::ParticleSystem> shieldEffect;
    engine::TemplateRef FloatingText;  // with a FloatingText component
    engine::TemplateRef DeathFX;
    engine::TemplateRef criticalDamageFX;
    engine::TemplateRef healFX;  // with a mesh renderer, tinted for shield heals
    engine::Ref<engine::MeshRenderer> trainBodyMaterial;  // its first material is the body's
    engine::Ref<engine::Light> warningLight;

    engine::Color HealthBarColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color ShieldBarColor{0.0f, 0.6f, 1.0f, 1.0f};
    engine::Color shieldVignetteColor{0.0f, 0.6f, 1.0f, 1.0f};
    engine::Color normalColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color damagedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color criticalColor{1.0f, 0.0f, 0.0f, 1.0f};

    // ---- run-time state
    float currentHealth = 100.0f;
    float maxHealth = 100.0f;  // until the stats are loaded
    float currentShield = 0.0f;
    float maxShield = 0.0f;
    float lastDamageTime = 0.0f;  // game seconds of the last hit taken
    bool canRegenerate = false;   // while a repair room runs

    static void TriggerStatChange(eStat stat);

    bool canTakeDamage() const { return currentMode != TrainMode::Passive; }

    void LoadStatesData();
    void LoadStat(eStat stat);
    bool HasShield() const;
    int LoadHealth() const;
    int LoadShield() const;
    float LoadHealHealthRateIn() const;
    float LoadHealShieldRateIn() const;

    float GetMaxHealth() const { return maxHealth; }
    bool IsMaxHealth() const { return currentHealth >= maxHealth; }
    bool IsMaxShield() const { return currentShield >= maxShield; }
    float GetHealthPercentage() const;
    float GetShieldPercentage() const;
    TrainHealthBand HealthBand() const { return HealthBandOf(currentHealth, maxHealth); }

    void TakeDamage(float damage);
    void Heal(float amount);
    void HealShield(float amount);
    void RestoreHealthShieldToMax();
    void ApplyPassiveDamage(float duration, float interval, float amount);
    void Die();

    void ActivatePassiveMode();
    void ActivateActiveMode();
    void OnGamePause() { ActivatePassiveMode(); }
    void OnGameResume() { ActivateActiveMode(); }

    void OnRoomStarted(RoomData* room);
    void OnRoomCompleted(RoomData* room);

    void UpdateHealthSlider();
    void UpdateShieldSlider();
    void UpdateVisuals();

    bool IsRegeneratingHealth() const { return healthRegenerationRoutine.IsRunning(); }
    bool IsRegeneratingShield() const { return shieldRegenerationRoutine.IsRunning(); }
    bool IsPulsing() const { return warningLightRoutine.IsRunning(); }
    bool IsTakingPassiveDamage() const { return passiveDamageRoutine.IsRunning(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DamageShield(float damage);
    void DamageHealth(float damage);
    void ShowDamageEffect(bool critical, float damage);

    engine::Routine HealthRegeneration();
    engine::Routine ShieldRegeneration();
    engine::Routine PassiveDamage(float duration, float interval, float amount);
    engine::Routine DelayedExplosion(float delay);
    engine::Routine WarningLightPulse();

    // Display (TrainDisplay.cpp).
    void ShowBars(bool shown);
    void PunchSlider(engine::Slider& slider, engine::Tween& running, std::function<void()> completed);
    void ShowFloatingText(const std::string& text, engine::Color color, float offsetRange, float scale);
    engine::GameObject* SpawnEffect(const engine::TemplateRef& effect, float lifetime, float scaleFactor = 1.0f);
    void SetHealthFill(engine::Color color);
    void SetShieldFill(engine::Color color);

    engine::RoutineHandle healthRegenerationRoutine;
    engine::RoutineHandle shieldRegenerationRoutine;
    engine::RoutineHandle warningLightRoutine;
    engine::RoutineHandle passiveDamageRoutine;
    engine::Tween healthPunch;
    engine::Tween shieldPunch;
};
ENGINE_COMPONENT(TrainStates, currentMode, healthRegenerationRate, healthRegenerationDelay, shieldRegenerationRate,
                 shieldRegenerationDelay, currentHealthText, currentShieldText, healthSlider, shieldSlider,
                 damageEffect, shieldEffect, FloatingText, DeathFX, criticalDamageFX, healFX, trainBodyMaterial,
                 warningLight, HealthBarColor, ShieldBarColor, shieldVignetteColor, normalColor, damagedColor,
                 criticalColor)
