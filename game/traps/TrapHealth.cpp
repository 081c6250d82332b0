#include "game/traps/TrapHealth.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "game/core/DelayedDestroy.h"

namespace {

constexpr float kDamageEffectLife = 2.0f;
constexpr float kDestroyEffectLife = 3.0f;

void SpawnTrapEffect(const engine::TemplateRef& effect, const engine::Transform& at, float lifetime) {
    if (!effect) return;
    engine::GameObject* made = engine::Instantiate(effect, at.position(), engine::IdentityQuat());
    if (!made) return;
    DestroyAfter(*made, lifetime);
}

}  // namespace

void TrapHealth::Awake() {
    baseMaxHealth_ = maxHealth;
    currentHealth = maxHealth;
    if (engine::Slider* slider = healthSlider.get()) {
        slider->maxValue = maxHealth;
        slider->SetValueWithoutNotify(currentHealth);
    }
}

void TrapHealth::TakeDamage(float damage) {
    if (currentHealth <= 0.0f) return;
    currentHealth -= damage;
    UpdateSlider();
    SpawnTrapEffect(damageFX, transform(), kDamageEffectLife);
    if (currentHealth <= 0.0f) OnDestroyed();
}

void TrapHealth::UpdateSlider() {
    if (engine::Slider* slider = healthSlider.get()) slider->SetValueWithoutNotify(currentHealth);
}

void TrapHealth::OnDestroyed() {
    isDestroyed = true;
    SpawnTrapEffect(destroyFX, transform(), kDestroyEffectLife);
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(false);
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
    if (engine::GameObject* canvas = healthCanvas.get()) canvas->SetActive(false);
    SetEnabled(false);
}

void TrapHealth::Start() {}
void TrapHealth::OnEnable() {}
