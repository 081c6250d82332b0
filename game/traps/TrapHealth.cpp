/*
 * Keeps a trap's health and drives the bar, effects and sounds that show it. Damage lowers the
 * health until OnDestroyed tells the TrapController, hides the trap and switches this component
 * off; RepairFully undoes those steps and uses the enabled state to know whether they are due.
 * Upgrades double a base maximum that is recorded once, before anything changes it, and then
 * repair in full. The bar appears on enabling, repair, upgrade or damage, and a single routine,
 * restarted each time, holds it and fades it out.
 */
#include "game/traps/TrapHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/core/EffectPool.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kDamageEffectLife = 2.0f;
constexpr float kDestroyEffectLife = 3.0f;
constexpr float kBarHoldSeconds = 3.0f;
constexpr float kBarFadeSeconds = 0.5f;
constexpr int kMaxDoublings = 30;  // keeps a runaway level finite

// An unset template is skipped, so a trap needs no effect for every event.
void SpawnTrapEffect(const engine::TemplateRef& effect, const engine::Transform& at, float lifetime) {
    if (effect) EffectPool::Spawn(effect, at.position(), engine::IdentityQuat(), lifetime);
}

void PlayTrapSound(const engine::AudioClip& clip, const engine::Transform& at) {
    if (clip) engine::Audio::PlayClipAtPoint(clip, at.position());
}

// Switches the trap's look and its physical presence on or off.
void SetTrapPresence(engine::GameObject& trap, bool on) {
    for (engine::MeshRenderer* r : trap.GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(on);
    for (engine::Collider* c : trap.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(on);
}

}  // namespace

void TrapHealth::Awake() {
    // Comes before the fill. If an upgrade already ran, the recorded base stays and the trap
    // starts full at its raised maximum.
    TakeBaseMaximum();
    currentHealth = maxHealth;
    if (engine::Slider* slider = healthSlider.get()) {
        if (engine::UiRect* fill = slider->fillRect.get()) fillImage = fill->GetComponent<engine::UiImage>();
    }
    engine::GameObject* canvas = healthCanvas.get();
    if (canvas && healthSlider) {
        UpdateSlider();
        engine::CanvasGroup* group = canvas->GetComponent<engine::CanvasGroup>();
        // The fade works on a group's alpha, so a canvas without a group gets one here.
        if (!group) group = &canvas->AddComponent<engine::CanvasGroup>();
        group->alpha = 1.0f;
        fadeGroup = group;
    }
    // A controller assigned beforehand is kept; only an empty reference is looked up.
    if (!trapController) trapController = GetComponent<TrapController>();
}

void TrapHealth::Start() { isInitialized = true; }

void TrapHealth::OnEnable() { ShowHealthBar(); }

// Records the maximum only on the first call. UpgradeHealth and SetMaxHealth call it too, so the
// base is right even when they run before Awake.
void TrapHealth::TakeBaseMaximum() {
    if (baseTaken_) return;
    baseMaxHealth_ = maxHealth;
    baseTaken_ = true;
}

void TrapHealth::ShowHealthBar() {
    // An enable that comes before Start shows nothing, because isInitialized is still false.
    if (!gameObject().activeInHierarchy() || !isInitialized) return;
    // Ends the earlier countdown, which would otherwise fade the bar out while it should be held
    // anew.
    StopRoutine(hideRoutine);
    if (engine::CanvasGroup* group = fadeGroup.get()) group->alpha = 1.0f;
    UpdateHealthBar();
    hideRoutine = StartRoutine(HideAfterDelay());
}

engine::Routine TrapHealth::HideAfterDelay() {
    co_await engine::WaitForSeconds(kBarHoldSeconds);
    float elapsed = 0.0f;
    while (elapsed < kBarFadeSeconds) {
        elapsed += engine::Time::Delta();
        // Half way, at 0.25 of 0.5 seconds, alpha is 0.5. The max stops a long frame from pushing
        // it below 0. The group is fetched again on every pass because it may vanish between
        // frames.
        if (engine::CanvasGroup* group = fadeGroup.get()) group->alpha = std::max(1.0f - elapsed / kBarFadeSeconds, 0.0f);
        co_await engine::NextFrame{};
    }
    if (engine::CanvasGroup* group = fadeGroup.get()) group->alpha = 0.0f;
}

// Reports what can be seen: a hidden canvas counts as 0 whatever alpha its group still holds.
float TrapHealth::barAlpha() const {
    const engine::CanvasGroup* group = fadeGroup.get();
    const engine::GameObject* canvas = healthCanvas.get();
    if (!group || !canvas || !canvas->activeInHierarchy()) return 0.0f;
    return group->alpha;
}

void TrapHealth::UpdateHealthBar() {
    // There are two colours only: level 1 has the first, and level 2 and above share the second.
    if (engine::UiImage* fill = fillImage.get()) fill->color = trapLevel > 1 ? secondLevelColor : firstLevelColor;
}

void TrapHealth::UpdateSlider() {
    if (engine::Slider* slider = healthSlider.get()) {
        slider->maxValue = maxHealth;
        slider->SetValueWithoutNotify(currentHealth);
    }
}

void TrapHealth::TakeDamage(float damage) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative damage. A
    // trap already at 0 takes no more, so OnDestroyed runs once per destruction.
    if (!(damage > 0.0f) || currentHealth <= 0.0f) return;
    currentHealth -= damage;
    UpdateSlider();
    if (showHealthOnDamage) ShowHealthBar();
    SpawnTrapEffect(damageFX, transform(), kDamageEffectLife);
    PlayTrapSound(hitSound, transform());
    if (currentHealth <= 0.0f) OnDestroyed();
}

void TrapHealth::OnDestroyed() {
    isDestroyed = true;
    SpawnTrapEffect(destroyFX, transform(), kDestroyEffectLife);
    PlayTrapSound(destroySound, transform());
    if (TrapController* trap = trapController.get()) trap->OnTrapDestroyed();
    SetTrapPresence(gameObject(), false);
    if (engine::GameObject* canvas = healthCanvas.get()) canvas->SetActive(false);
    // Also the mark by which RepairFully recognises a destroyed trap.
    SetEnabled(false);
}

void TrapHealth::RepairFully() {
    isDestroyed = false;
    currentHealth = maxHealth;
    UpdateSlider();
    // A trap still standing needs only its health filled. Returning here also keeps OnTrapRepaired
    // from ending a temporary disable on it.
    if (enabled()) return;
    SetEnabled(true);
    SetTrapPresence(gameObject(), true);
    if (engine::GameObject* canvas = healthCanvas.get()) canvas->SetActive(true);
    if (TrapController* trap = trapController.get()) trap->OnTrapRepaired();
}

void TrapHealth::Repair(float amount) {
    // Partial repair does not bring back a trap at 0 health; that takes RepairFully.
    if (!(amount > 0.0f) || currentHealth <= 0.0f || currentHealth >= maxHealth) return;
    currentHealth = std::min(currentHealth + amount, maxHealth);
    UpdateSlider();
    if (showHealthOnDamage) ShowHealthBar();
}

void TrapHealth::UpgradeHealth(int newTrapLevel) {
    TakeBaseMaximum();
    trapLevel = newTrapLevel;
    // Doubles the base per level above 1: a base of 100 gives 100, 200 and 400 at levels 1, 2 and
    // 3. Working from the base rather than the current maximum means a repeated call for one level
    // does not double again.
    maxHealth = std::ldexp(baseMaxHealth_, std::clamp(newTrapLevel - 1, 0, kMaxDoublings));
    // Runs after the new maximum is set, so health fills up to it; a destroyed trap comes back as
    // well.
    RepairFully();
    // ShowHealthBar returns early on a hidden trap, so the colour is set here regardless.
    UpdateHealthBar();
    ShowHealthBar();
}

void TrapHealth::SetMaxHealth(float newMax) {
    TakeBaseMaximum();
    // Must be read before maxHealth changes. With a share of 0.5 and a new maximum of 200, health
    // becomes 100. The base is untouched, so the next upgrade replaces this maximum.
    const float share = GetHealthPercentage();
    maxHealth = newMax;
    currentHealth = share * newMax;
    UpdateSlider();
}

// Entering a room restores the trap whatever the room is; the argument is not used.
void TrapHealth::OnRoomEnter(RoomData*) {
    RepairFully();
    ShowHealthBar();
}
