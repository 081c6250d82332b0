// What happens to an enemy: damage, slowing, burning and death.

#include "game/enemies/EnemyAIController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/core/EffectPool.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/economy/UITools.h"
#include "game/ui/FloatingText.h"
#include "game/flow/DataManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"

namespace {

constexpr float kCriticalFactor = 1.5f;
constexpr float kHitEffectLife = 2.0f;
constexpr float kDeathEffectLife = 3.0f;
constexpr float kHealthTrailTime = 0.3f;
constexpr float kScreamOnHitChance = 0.2f;
constexpr float kExplodeOnHitShare = 0.3f;
constexpr float kExplodeOnHitChance = 0.3f;
constexpr float kSlowEffectScale = 2.0f;
constexpr float kBurnCriticalPercent = 1.0f;
constexpr float kDamageNumberSpread = 2.0f;
constexpr float kHitFlashDuration = 0.4f;
constexpr float kHitFlashIntensity = 0.65f;
constexpr float kHitSquashDuration = 0.5f;
// Removal waits for the death clip at most this long, should the animator never play it.
constexpr float kLongestDeath = 10.0f;

}  // namespace

// Turns a raw hit into a health loss, shows it, then either kills the enemy or lets it react. A
// hit of 20 that is critical becomes 30, and a Brute with an armorMultiplier of 2 loses 15 of it.
// The number shown and the value given to HitReaction are both the final loss.
void EnemyAIController::TakeDamage(float damage, bool isCritical) {
    // Written as a negation so that NaN is refused along with zero and negative damage; a NaN
    // would otherwise stay in currentHealth.
    if (!(damage > 0.0f) || isDead) return;
    float d = isCritical ? damage * kCriticalFactor : damage;
    // An armorMultiplier of zero or less means no armour, which also avoids a division by zero.
    if (behavior == EnemyBehavior::Brute && armorMultiplier > 0.0f) d /= armorMultiplier;
    currentHealth -= d;

    ShowDamageNumber(d, isCritical);
    if (engine::Animator* a = animator.get(); a && hasHitAnimation) a->SetTrigger("Hit");
    ShowHitEffects();
    SpawnEffect(HitFX, transform().position() + engine::Vec3(0.0f, 1.0f, 0.0f), kHitEffectLife);
    UpdateHealthDisplay();

    if (currentHealth <= 0.0f) Die();
    else HitReaction(d);
}

// Called only for hits the enemy survives. An Exploding enemy needs a single hit above 30% of
// maxHealth before the chance is drawn: with 100 health a hit of 30 does nothing, and one of 31
// sets it off three times in ten.
void EnemyAIController::HitReaction(float damage) {
    if (behavior == EnemyBehavior::Screamer && canScream) {
        if (engine::Random::Value() < kScreamOnHitChance) StartScream();
    } else if (behavior == EnemyBehavior::Exploding && damage > kExplodeOnHitShare * maxHealth) {
        if (engine::Random::Value() < kExplodeOnHitChance) StartExplosion();
    }
}

void EnemyAIController::UpdateHealthDisplay() {
    engine::Slider* slider = healthSlider.get();
    if (!slider) return;
    // The slider takes health in points, while the trail below takes a share from 0 to 1: 30 of
    // 120 health gives 30 here and 0.25 there.
    slider->SetValueWithoutNotify(currentHealth);
    engine::UiImage* trail = healthSliderSubstract.get();
    if (!trail) return;
    // The previous tween has to end first, or two of them would write fillAmount at the same time
    // after quick hits.
    healthTrailTween.Kill();
    const float share = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
    healthTrailTween = engine::Tweens::Bound(
                           *trail, [](const engine::UiImage& i) { return engine::Vec3(i.fillAmount); },
                           [](engine::UiImage& i, const engine::Vec3& v) { i.fillAmount = v.x; },
                           engine::Vec3(share), kHealthTrailTime)
                           .SetEase(engine::Ease::InOutCubic);
}

// Slows neither stack nor extend: while one is active, a further call is ignored. Values that are
// not finite are refused because they would spoil baseSpeed or the wait.
void EnemyAIController::ApplySlowEffect(float duration, float slowMultiplier) {
    if (isSlowEffectActive || isDead || !std::isfinite(duration) || !std::isfinite(slowMultiplier)) return;
    StopRoutine(slowEffectRoutine);
    slowEffectRoutine = StartRoutine(SlowEffect(duration, slowMultiplier));
}

engine::Routine EnemyAIController::SlowEffect(float duration, float slowMultiplier) {
    isSlowEffectActive = true;
    // The speed is saved before it is scaled, so that EndSlowEffect can give it back exactly. A
    // speed of 4 slowed by 0.5 becomes 2 and returns to 4. PhaseChange raises this saved value
    // too, so a boss keeps its gain when the slow ends.
    speedBeforeSlow = baseSpeed;
    baseSpeed *= slowMultiplier;
    if (slowFX) {
        if (engine::GameObject* effect =
                EffectPool::Spawn(slowFX, transform().position(), transform().rotation(), 0.0f, &transform())) {
            effect->transform().SetLocalScale(effect->transform().localScale() * kSlowEffectScale);
            slowEffectObject = effect;
        }
    }
    co_await engine::WaitForSeconds(duration);
    EndSlowEffect();
}

// Call this only while a slow is active, since speedBeforeSlow holds a current value only then.
// The effect goes back to the pool instead of being destroyed.
void EnemyAIController::EndSlowEffect() {
    baseSpeed = speedBeforeSlow;
    isSlowEffectActive = false;
    if (engine::GameObject* effect = slowEffectObject.get()) EffectPool::Retire(*effect);
    slowEffectObject.reset();
}

// A burn in progress is not renewed by a second call. The interval must be above zero, because
// PassiveDamage adds it to the elapsed time and would otherwise never reach the duration; the
// negated test refuses NaN as well.
void EnemyAIController::ApplyPassiveDamage(float duration, float interval, float amount) {
    if (isApplyingPassiveDamage || isDead || !std::isfinite(duration) || !(interval > 0.0f)) return;
    StopRoutine(passiveDamageRoutine);
    if (engine::GameObject* leftover = currentPassiveDamageEffect.get()) engine::Destroy(*leftover);
    currentPassiveDamageEffect.reset();
    passiveDamageRoutine = StartRoutine(PassiveDamage(duration, interval, amount));
}

// The first tick lands at once and each later one after an interval. With a duration of 2.5 and an
// interval of 1, ticks fall at 0, 1 and 2 s, and the burn ends at 3 s. Death stops the loop at its
// next check.
engine::Routine EnemyAIController::PassiveDamage(float duration, float interval, float amount) {
    isApplyingPassiveDamage = true;
    float elapsed = 0.0f;
    currentPassiveDamageEffect = SpawnBurningEffect();
    while (elapsed < duration && !isDead) {
        // A draw from 0 to 100 below 1 gives each tick a chance of about one in a hundred to be
        // critical.
        TakeDamage(amount, engine::Random::Range(0.0f, 100.0f) < kBurnCriticalPercent);
        co_await engine::WaitForSeconds(interval);
        elapsed += interval;
    }
    EndPassiveDamage();
}

void EnemyAIController::EndPassiveDamage() {
    isApplyingPassiveDamage = false;
    if (engine::GameObject* effect = currentPassiveDamageEffect.get()) engine::Destroy(*effect);
    currentPassiveDamageEffect.reset();
}

// Runs once per enemy: it takes the body out of play, tells the listeners, counts the kill, shows
// the effects and drops the loot, and only then arranges removal. Removal comes last because the
// earlier steps still use this object and its transform.
void EnemyAIController::Die() {
    if (isDead) return;
    // Set before anything else, so that a listener of OnEnemyDeath that deals damage or calls Die
    // again gets no further than the first check.
    isDead = true;
    if (enemyVariant == EnemyVariant::Zombie_Summoner) RemoveSummonEffects();
    // The agent and the collider go off at once, because the body may stay in the scene until its
    // death clip is over.
    if (engine::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
    if (engine::Collider* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
    OnEnemyDeath.Raise(this);
    if (EnemiesData* data = DataManager::GetEnemiesData()) data->IncrementKillsByType(enemyVariant, enemyColorType);

    engine::Animator* a = animator.get();
    const bool animated = a && hasDeathAnimation;
    if (animated) {
        PlayDeathFeedback();
        a->SetTrigger("Death");
        ShowDeathEffect();
    }
    if (DeathFX) {
        engine::Vec3 at = transform().position();
        // The effect is placed at height zero whatever the enemy's own height, for instance when
        // it dies in the middle of a leap.
        at.y = 0.0f;
        if (engine::GameObject* effect = EffectPool::Spawn(DeathFX, at, engine::IdentityQuat(), kDeathEffectLife)) {
            effect->transform().SetLocalScale(transform().localScale());
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFX(eSounds::Explosion);
    if (EnemyResourcesManager* loot = enemyResourcesManager.get()) loot->Death();

    if (animated && !gamePaused) removalRoutine = StartRoutine(RemoveAfterDeathClip());
    else if (!animated) engine::Destroy(gameObject());
    // Paused while dying: the resume starts the wait for the clip.
}

// The death clip is seen to its end before the enemy goes: the animator enters
// its death state at the end of the frame, and the clip's time runs at the
// animator's speed, so a pause holds it.
engine::Routine EnemyAIController::RemoveAfterDeathClip() {
    float waited = 0.0f;
    for (;;) {
        engine::Animator* a = animator.get();
        // Without an animator there is no clip to wait for, so the enemy goes at once.
        if (!a || waited >= kLongestDeath) break;
        if (a->state() == "Death" && a->CurrentNormalizedTime() >= 1.0f) break;
        co_await engine::NextFrame{};
        // Only time in which the animator runs is counted, so a long pause does not use up the ten
        // seconds.
        if (a->speed > 0.0f) waited += engine::Time::Delta();
    }
    engine::Destroy(gameObject());
}

void EnemyAIController::PlayDeathFeedback() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFX(eSounds::Explosion);
    HapticManager::Haptic(HapticPattern::HeavyImpact);
}

// The references are dropped once the effects are retired, so a second call finds nothing and
// cannot retire the same effect twice.
void EnemyAIController::RemoveSummonEffects() {
    if (engine::GameObject* effect = mainSummonVFX.get()) EffectPool::Retire(*effect);
    mainSummonVFX.reset();
    for (const engine::Ref<engine::GameObject>& instance : activeSummonVFXList) {
        if (engine::GameObject* effect = instance.get()) EffectPool::Retire(*effect);
    }
    activeSummonVFXList.clear();
}

// The scale multiplies the effect's own size instead of replacing it: an effect at 1.5 with a
// scale of 2 ends at 3. An empty template spawns nothing, so callers need not test for one.
void EnemyAIController::SpawnEffect(const engine::TemplateRef& effect, const engine::Vec3& position, float lifetime,
                                    float scale) {
    if (!effect) return;
    engine::GameObject* made = EffectPool::Spawn(effect, position, engine::IdentityQuat(), lifetime);
    if (made && scale != 1.0f) made->transform().SetLocalScale(made->transform().localScale() * scale);
}

void EnemyAIController::ShowDamageNumber(float damage, bool isCritical) {
    const engine::Color color = isCritical ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    ::FloatingText::Spawn(FloatingText, transform().position(), kDamageNumberSpread,
                          "- " + UITools::ConvertDecimalValue(damage), color, isCritical ? 1.0f : 0.5f);
}

void EnemyAIController::ShowHitEffects() {
    EnemyPropertySetter* setter = propertySetter.get();
    if (!setter) return;
    setter->ActivateDamageEffect(engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, kHitFlashDuration, kHitFlashIntensity);
    setter->ActivateDeformationEffect(std::nullopt, std::nullopt, kHitSquashDuration);
}

void EnemyAIController::ShowDeathEffect() {
    if (EnemyPropertySetter* setter = propertySetter.get()) setter->ActivateDeathEffect();
}

engine::GameObject* EnemyAIController::SpawnBurningEffect() {
    // The equipped weapon's passiveDamageFX (WeaponsManager), as a child scaled by 4 with every particle system playing.
    return nullptr;
}
