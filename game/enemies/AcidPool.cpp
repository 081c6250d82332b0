#include "game/enemies/AcidPool.h"

#include <algorithm>

#include "engine/anim/Easing.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/DelayedDestroy.h"

namespace {

constexpr float kGrowTime = 0.5f;
// Ticks come from waits on a frame clock; a due tick is never lost to rounding.
constexpr double kTickSlack = 1e-4;
// The maker normally removes the pool a second after its damage ends; a pool
// placed on its own goes by itself then.
constexpr float kLingerAfterDuration = 1.0f;

}  // namespace

float AcidPool::SecondsLeft() const {
    return std::max(0.0f, duration - static_cast<float>(engine::Time::Elapsed() - startTime));
}

void AcidPool::Start() {
    startTime = engine::Time::Elapsed();
    transform().SetLocalScale(engine::Vec3(0.0f));
    growTween = engine::Tweens::Scale(transform(), engine::Vec3(1.0f), kGrowTime).SetEase(engine::Ease::OutBack);
    DestroyAfter(gameObject(), duration + kLingerAfterDuration);
    StartRoutine(DamageRoutine());
}

engine::Routine AcidPool::DamageRoutine() {
    while (engine::Time::Elapsed() - startTime < duration) {
        DamageTick();
        co_await engine::WaitForSeconds(DamageTickRate);
    }
}

void AcidPool::DamageTick() {
    const double now = engine::Time::Elapsed();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), radius)) {
        engine::GameObject& object = collider->gameObject();
        if (!HazardTargets::AcidHurts(targetType, object) || !TakeTurn(object, now)) continue;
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
    const float remaining = duration - static_cast<float>(engine::Time::Elapsed() - startTime);
    if (remaining < 1.0f) Fade(remaining);
}

void AcidPool::Fade(float remaining) {
    growTween.Kill();
    // Past its duration the pool keeps shrinking to nothing, never below.
    const float r = std::max(remaining, -1.0f);
    const float alpha = std::clamp(r, 0.0f, 1.0f);
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        for (engine::MaterialInstance& material : renderer->materials()) {
            if (!material.HasProperty("_Color")) continue;
            engine::Color c = material.GetColor("_Color");
            c.a = alpha;
            material.SetColor("_Color", c);
        }
    }
    transform().SetLocalScale(engine::Vec3(r * 0.5f + 0.5f));
}
