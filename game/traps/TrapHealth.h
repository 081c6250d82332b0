#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Slider.h"

namespace engine {
class CanvasGroup;
class UiImage;
}  // namespace engine
class RoomData;
class TrapController;

// A placed trap's health. Enemies, their projectiles and acid wear it down; at
// zero the trap is destroyed: its renderers, colliders, bar and this component
// go off until it is repaired. Each trap level doubles the maximum. The small
// bar over the trap shows after a hit and fades out 3 s later.
class TrapHealth : public engine::Component {
public:
    float maxHealth = 100.0f;
    float currentHealth = 0.0f;
    engine::TemplateRef damageFX;
    engine::TemplateRef destroyFX;
    engine::AudioClip hitSound;
    engine::AudioClip destroySound;
    engine::Ref<TrapController> trapController;
    engine::Ref<engine::GameObject> healthCanvas;
    engine::Ref<engine::Slider> healthSlider;
    bool showHealthOnDamage = true;
    engine::Color firstLevelColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color secondLevelColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    int trapLevel = 1;
    bool isDestroyed = false;

    // Damage of 0 or below is ignored, as everywhere in the game; so is any
    // hit on a destroyed trap.
    void TakeDamage(float damage);
    void RepairFully();
    // Adds up to the maximum; nothing for an amount of 0 or below, or for a
    // destroyed trap, which needs RepairFully.
    void Repair(float amount);
    // The maximum for that level: the configured one doubled per level above 1; repairs fully.
    void UpgradeHealth(int newTrapLevel);
    // Keeps the share of health left.
    void SetMaxHealth(float newMax);
    void ShowHealthBar();
    void UpdateHealthBar();
    void OnRoomEnter(RoomData* room);

    bool IsDestroyed() const { return isDestroyed; }
    float GetCurrentHealth() const { return currentHealth; }
    float GetMaxHealth() const { return maxHealth; }
    float GetHealthPercentage() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f; }
    int GetTrapLevel() const { return trapLevel; }
    float baseMaxHealth() const { return baseMaxHealth_; }
    // The bar's opacity, 0 once faded out.
    float barAlpha() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void OnDestroyed();
    // The configured maximum, taken once: at creation, or at the first change
    // of the maximum when that comes first (a trap still hidden).
    void TakeBaseMaximum();
    void UpdateSlider();
    engine::Routine HideAfterDelay();

    float baseMaxHealth_ = 100.0f;
    bool baseTaken_ = false;
    bool isInitialized = false;
    engine::Ref<engine::CanvasGroup> fadeGroup;
    engine::Ref<engine::UiImage> fillImage;
    engine::RoutineHandle hideRoutine;
};
ENGINE_COMPONENT(TrapHealth, maxHealth, damageFX, destroyFX, hitSound, destroySound, trapController, healthCanvas,
                 healthSlider, showHealthOnDamage, firstLevelColor, secondLevelColor, trapLevel)
