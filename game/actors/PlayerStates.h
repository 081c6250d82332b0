/*
 * Holds the player's survival state in one component that other code can reach as a singleton, and
 * announces changes through static events. A projectile finds it on the struck object or through
 * Existing(), calls TakeDamage, and adds ApplyPassiveDamage when the shot has lingering damage.
 * The current mode decides whether damage is allowed, and pausing or resuming the game goes
 * through the same two mode switches. The events belong to the class and not to an instance, so
 * code can name them without having a player at hand.
 */
#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/actors/PlayerMode.h"
#include "game/actors/eStat.h"
#include "game/core/Singleton.h"

class RoomData;

// The player's health, optional shield, the stats loaded from its upgrades and
// the equipped weapon, the heal zone of repair rooms, death and revival.
class PlayerStates : public Singleton<PlayerStates> {
public:
    static inline engine::StaticEvent<> OnActiveModeEnter{[] {}};
    static inline engine::StaticEvent<> OnPassiveModeEnter{[] {}};
    // Reload this stat from its source.
    static inline engine::StaticEvent<eStat> OnStatChange{[](eStat) {}};
    static inline engine::StaticEvent<> OnPlayerDeath{[] {}};
    static inline engine::StaticEvent<> OnPlayerRevive{[] {}};

    static constexpr float kFailDelay = 3.0f;
    static constexpr float kReviveDelay = 4.0f;

    PlayerMode currentMode = PlayerMode::Active;
    bool isDead = false;
    // A stored flag, separate from the HasShield() method, whose name differs by just one capital
    // letter.
    bool hasShield = false;
    float healRate = 0.5f;  // seconds between two heal-zone heals
    float currentAttackRadius = 0.0f;
    float healHealthAmountHealZone = 0.0f;
    float healShieldAmountHealZone = 0.0f;
    // The floating number; enemies take theirs from here too.
    engine::TemplateRef FloatingText;

    // ---- set in the scene
    engine::Ref<engine::UiRect> circleRadius;  // the attack range on the ground, 2r wide
    engine::Ref<engine::UiText> currentHealthText;
    engine::Ref<engine::UiText> currentShieldText;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Slider> shieldSlider;
    engine::Ref<engine::ParticleSystem> damageEffect;
    engine::Ref<engine::ParticleSystem> shieldEffect;
    engine::TemplateRef ReviveFX;
    engine::Color HealthBarColor{0.2f, 0.85f, 0.3f, 1.0f};
    engine::Color ShieldBarColor{0.3f, 0.6f, 1.0f, 1.0f};
    engine::Color shieldVignetteColor{0.3f, 0.6f, 1.0f, 1.0f};

    // ---- run-time
    float currentHealth = 0.0f;
    float maxHealth = 100.0f;
    float currentShield = 0.0f;
    // Both shield values start at 0, so IsMaxShield is true for a player without a shield: nothing
    // is left to fill.
    float maxShield = 0.0f;
    float maxSpeed = 0.0f;
    float healthTimer = 0.0f;
    float shieldTimer = 0.0f;
    bool isInRepairRoom = false;

    // Changes no value itself; the listeners of OnStatChange do the reloading.
    static void TriggerStatChange(eStat stat) { OnStatChange.Raise(stat); }

    // Passive is the one mode that refuses damage, so a mode added to PlayerMode later would allow
    // it by default. Death is not tested here; isDead is a separate flag.
    bool canTakeDamage() const { return currentMode != PlayerMode::Passive; }
    // A death now would revive: the Revive perk is held.
    static bool WillRevive();

    void LoadStatesData();
    void LoadStat(eStat stat);
    bool HasShield() const;
    int LoadHealth() const;
    int LoadShield() const;
    float LoadSpeed() const;
    float LoadHealHealthRateIn() const;
    float LoadHealShieldRateIn() const;
    float LoadAttackRadius(bool updateWeapon);

    float GetMaxHealth() const { return maxHealth; }
    // Uses >= so that health above the maximum still counts as full, for example 120 after the
    // maximum drops to 100.
    bool IsMaxHealth() const { return currentHealth >= maxHealth; }
    bool IsMaxShield() const { return currentShield >= maxShield; }

    void TakeDamage(float damage);
    void Heal(float amount);
    void HealShield(float amount);
    void RestoreHealthShieldToMax();
    void ApplyPassiveDamage(float duration, float interval, float amount);
    void Die();
    void Revive();

    void ActivatePassiveMode();
    void ActivateActiveMode();
    void OnGamePause() { ActivatePassiveMode(); }
    // Asks for Active mode without looking at the mode held before the pause, so a player who was
    // already Passive then does not return to it.
    void OnGameResume() { ActivateActiveMode(); }
    void OnRoomStarted(RoomData* room);
    void OnRoomCompleted(RoomData* room);

    void UpdateHealthSlider();
    void UpdateShieldSlider();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowText(const std::string& text, engine::Color color, float scale);
    void PunchBar(engine::Slider* bar, engine::Tween& punch, engine::Color restore);
    void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect);
    void RunHealZone();
    engine::Routine PassiveDamage(float duration, float interval, float amount);

    // Each bar has its own tween, handed to PunchBar by reference, so the two bars can be animated
    // independently.
    engine::Tween healthPunch_;
    engine::Tween shieldPunch_;
    engine::RoutineHandle passiveDamageRoutine_;
};
// Run-time values such as currentHealth and isDead are left out of this list, while the fields set
// in the scene are named in it.
ENGINE_COMPONENT(PlayerStates, healRate, FloatingText, circleRadius, currentHealthText, currentShieldText,
                 healthSlider, shieldSlider, damageEffect, shieldEffect, ReviveFX, HealthBarColor, ShieldBarColor,
                 shieldVignetteColor)
