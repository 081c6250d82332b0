/*
 * Runs a pool of acid that grows, hurts what it touches at a steady tick and then fades. The first
 * Update after enabling calls Begin, which starts the clock, the growth, the retirement and
 * DamageRoutine; later Updates shrink and fade the pool from its last second on. OnEnable clears
 * the started flag and the hit list, so a reused pool starts afresh.
 */
#include "game/enemies/AcidPool.h"

#include <algorithm>

#include "engine/anim/Easing.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectPool.h"

namespace {

constexpr float kGrowTime = 0.5f;
// Ticks come from waits on a frame clock; a due tick is never lost to rounding.
constexpr double kTickSlack = 1e-4;
// The maker normally removes the pool a second after its damage ends; a pool
// placed on its own goes by itself then.
constexpr float kLingerAfterDuration = 1.0f;

}  // namespace

float AcidPool::SecondsLeft() const {
    if (!begun) return duration;
    return std::max(0.0f, duration - static_cast<float>(engine::Time::Elapsed() - startTime));
}

void AcidPool::Awake() {
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (std::size_t i = 0; i < renderer->materials().size(); ++i) {
            const engine::MaterialInstance& material = renderer->materials()[i];
            // The template's alpha is remembered here because SetAlpha overwrites it; scaling the
            // current alpha instead would darken the fade further every frame.
            if (material.HasProperty("_Color")) tints.push_back({*renderer, i, material.GetColor("_Color").a});
        }
    }
}

void AcidPool::OnEnable() {
    begun = false;
    damagedObjects.clear();
}

void AcidPool::OnDisable() { growTween.Kill(); }

void AcidPool::Begin() {
    begun = true;
    startTime = engine::Time::Elapsed();
    // An earlier use may have left the materials faded out.
    SetAlpha(1.0f);
    transform().SetLocalScale(engine::Vec3(0.0f));
    growTween = engine::Tweens::Scale(transform(), engine::Vec3(1.0f), kGrowTime).SetEase(engine::Ease::OutBack);
    EffectPool::Retire(gameObject(), duration + kLingerAfterDuration);
    StartRoutine(DamageRoutine());
}

engine::Routine AcidPool::DamageRoutine() {
    // The first tick lands at once. With a duration of 3 and a rate of 0.5, ticks fall at about 0,
    // 0.5 and so on to 2.5.
    while (engine::Time::Elapsed() - startTime < duration) {
        DamageTick();
        co_await engine::WaitForSeconds(DamageTickRate);
    }
}

void AcidPool::DamageTick() {
    const double now = engine::Time::Elapsed();
    engine::Physics::OverlapSphere(transform().position(), radius, engine::kAllLayers, found);
    for (engine::Collider* collider : found) {
        engine::GameObject& object = collider->gameObject();
        // An object with several colliders in the pool is found several times, and TakeTurn lets
        // only the first one count. Testing the target first keeps others out of the list.
        if (!HazardTargets::AcidHurts(targetType, object) || !TakeTurn(object, now)) continue;
        // Damage is given per second, so 10 at a rate of 0.5 deals 5 each tick.
        HazardTargets::DamageByTag(object, damagePerSecond * DamageTickRate);
    }
}

bool AcidPool::TakeTurn(engine::GameObject& object, double now) {
    for (Damaged& entry : damagedObjects) {
        if (entry.object.get() != &object) continue;
        if (now + kTickSlack < entry.lastDamage + DamageTickRate) return false;
        entry.lastDamage = now;
        return true;
    }
    damagedObjects.push_back({engine::Ref<engine::GameObject>(object), now});
    return true;
}

void AcidPool::Update() {
    if (!begun) Begin();
    // Not clamped as in SecondsLeft, because Fade needs the time past the end as well.
    const float remaining = duration - static_cast<float>(engine::Time::Elapsed() - startTime);
    if (remaining < 1.0f) Fade(remaining);
}

void AcidPool::Fade(float remaining) {
    // The growth tween also writes the scale and would fight the shrinking.
    growTween.Kill();
    // Past its duration the pool keeps shrinking to nothing, never below.
    const float r = std::max(remaining, -1.0f);
    SetAlpha(std::clamp(r, 0.0f, 1.0f));
    // Scale runs from 1 with a second left, through 0.5 at the end, to 0 a second later; alpha
    // already reaches 0 at the end.
    transform().SetLocalScale(engine::Vec3(r * 0.5f + 0.5f));
}

// `alpha` of the template's own, on every tinted material.
void AcidPool::SetAlpha(float alpha) {
    for (const Tint& tint : tints) {
        engine::MeshRenderer* renderer = tint.renderer.get();
        // The renderer may be gone, or hold fewer materials than when Awake recorded it.
        if (!renderer || tint.material >= renderer->materials().size()) continue;
        engine::MaterialInstance& material = renderer->materials()[tint.material];
        engine::Color c = material.GetColor("_Color");
        c.a = tint.alpha * alpha;
        material.SetColor("_Color", c);
    }
}
