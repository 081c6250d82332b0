#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"


// A placed trap's health. Enemies, their projectiles and acid wear it down; at
// zero the trap is destroyed: its renderers, colliders and this component go
// off until it is repaired.
class TrapHealth : public engine::Component {
public:
    float maxHealth = 100.0f;
    float currentHealth = 0.0f;
    engine::TemplateRef damageFX;
    engine::TemplateRef destroyFX;
    engine::Ref<engine::GameObject> healthCanvas;
    engine::Ref<engine::Slider> healthSlider;
    bool showHealthOnDamage = true;
    engine::Color firstLevelColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color secondLevelColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    int trapLevel = 1;
    bool isDestroyed = false;

    // A destroyed trap takes no more damage.
    void TakeDamage(float damage);
    bool IsDestroyed() const { return isDestroyed; }
    float GetCurrentHealth() const { return currentHealth; }
    float GetMaxHealth() const { return maxHealth; }
    float GetHealthPercentage() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f; }
    int GetTrapLevel() const { return trapLevel; }
    float baseMaxHealth() const { return baseMaxHealth_; }

protected:
    void Awake() override;

private:
    void OnDestroyed();
    void UpdateSlider();

    float baseMaxHealth_ = 100.0f;
};
ENGINE_COMPONENT(TrapHealth, maxHealth, damageFX, destroyFX, healthCanvas, healthSlider, showHealthOnDamage,
                 firstLevelColor, secondLevelColor, trapLevel)
