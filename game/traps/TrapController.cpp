// A trap's life: what it finds at creation, its frame, its trigger, and its
// spells out of action (disabled for a while, destroyed until repaired).

#include "game/traps/TrapController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EffectPool.h"
#include "game/traps/TrapHealth.h"

namespace {

// The disabled effect lies flat over the trap.
const engine::Vec3 kTrapDisabledEffectAngles{-90.0f, 0.0f, 0.0f};

}  // namespace

// Gathers the components that later methods use. The effects are listed once, hidden children
// included, so a particle system added under the trap later is not switched by SetEffectsPlaying.
void TrapController::Awake() {
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    audioSource = GetComponent<engine::AudioSource>();
    health = GetComponent<TrapHealth>();
    particleEffects.clear();
    for (engine::ParticleSystem* effect : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        particleEffects.emplace_back(*effect);
    // Puts the last attack one full interval in the past, so the trap starts ready: with a
    // fireRate of 1, CooledDown at time 0 compares 0 with -1 + 1 and passes.
    lastFireTime = -fireRate;
    if (engine::GameObject* top = rotatingTop.get()) defaultTopRotation = top->transform().rotation();
}

void TrapController::Start() {
    if (!isInitialized) InitializeTrap();
}

void TrapController::OnEnable() {
    // Before initialization, or without an upgrade, there is no changed speed to put back on the
    // animator.
    if (isInitialized && hasBeenUpgraded) AdjustAnimationSpeed();
    // Hiding the trap ended a running disable for good; it comes back on.
    if (isDisabled && !isDestroyed && !disableRoutine.IsRunning()) {
        isDisabled = false;
        SetEffectsPlaying(true);
    }
}

// Aims first and attacks second, so a shot in this frame works with this frame's target. Aiming
// goes on during the cooldown; only the attack waits for it. Spike and slow traps match no case
// and act through OnTriggerEnter.
void TrapController::Update() {
    if (OutOfAction()) return;
    switch (trapType) {
        case TrapType::Turret:
        case TrapType::ArrowShooter:
        case TrapType::GrenadeLauncher:
        case TrapType::MachineGun: TrackNearest(); break;
        case TrapType::FlameThrower: TrackInCone(); break;
        default: break;
    }
    if (RequiresRotation()) TurnTop();
    if (!canFire || !CooledDown()) return;
    switch (trapType) {
        // The electric trap has no tracking step above, because its strike looks for the nearest
        // enemy itself.
        case TrapType::EletricTrap: ElectricStrike(); break;
        case TrapType::Turret:
        case TrapType::ArrowShooter:
        case TrapType::GrenadeLauncher:
        case TrapType::FlameThrower:
        case TrapType::MachineGun: CircleAttack(); break;
        default: break;
    }
}

bool TrapController::CooledDown() const {
    // Added up as double, so the sum is not rounded to float before it meets the elapsed time.
    return engine::Time::Elapsed() >= static_cast<double>(lastFireTime) + fireRate;
}

bool TrapController::RequiresRotation() const {
    switch (trapType) {
        case TrapType::Turret:
        case TrapType::ArrowShooter:
        case TrapType::GrenadeLauncher:
        case TrapType::FlameThrower:
        case TrapType::MachineGun: return true;
        default: return false;
    }
}

void TrapController::OnTriggerEnter(engine::Collider& other) {
    if (OutOfAction()) return;
    engine::GameObject& enemy = other.gameObject();
    if (!enemy.CompareTag("Enemy")) return;
    // A spike trap ignores enemies that enter during its cooldown. A slow trap has no such wait
    // and acts on each enemy that enters; the other types do nothing on contact.
    if (trapType == TrapType::SpikeTrap) {
        if (!CooledDown()) return;
    } else if (trapType != TrapType::SlowTrap) {
        return;
    }
    ActivateTrap();
    ApplyDamage(enemy, enemy.transform().position(), damage);
}

void TrapController::TemporarilyDisable(float duration) {
    if (isDestroyed) return;
    // Without this the earlier wait would end the new disable too soon: 5 seconds asked for at
    // time 0 and again at time 3 must end at 8, not at 5.
    StopRoutine(disableRoutine);
    disableRoutine = StartRoutine(DisableFor(duration));
}

engine::Routine TrapController::DisableFor(float duration) {
    isDisabled = true;
    if (disabledVFX) {
        if (engine::GameObject* effect = EffectPool::Spawn(disabledVFX, transform().position(), transform().rotation(),
                                                           duration, &transform())) {
            effect->transform().SetLocalRotation(engine::FromEuler(kTrapDisabledEffectAngles));
        }
    }
    if (disabledSound) {
        if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(disabledSound);
    }
    // The effect spawned above is not in the list made by Awake, so this silences the trap's own
    // particles and leaves that one running.
    SetEffectsPlaying(false);
    co_await engine::WaitForSeconds(duration);
    // The trap may have been destroyed during the wait; then it has to stay off until
    // OnTrapRepaired.
    if (!isDestroyed) {
        isDisabled = false;
        SetEffectsPlaying(true);
    }
}

// Leaves a running disable alone: its routine sees isDestroyed when it wakes and changes nothing.
void TrapController::OnTrapDestroyed() {
    isDestroyed = true;
    isDisabled = true;
    SetEffectsPlaying(false);
}

// Clears both reasons for being out of action, so a repair after destruction also cuts short a
// disable that was still counting.
void TrapController::OnTrapRepaired() {
    isDestroyed = false;
    isDisabled = false;
    StopRoutine(disableRoutine);
    SetEffectsPlaying(true);
}

void TrapController::SetEffectsPlaying(bool playing) {
    for (const engine::Ref<engine::ParticleSystem>& effect : particleEffects) SetPlaying(effect.get(), playing);
}

// Play leaves a running effect as it is.
void TrapController::SetPlaying(engine::ParticleSystem* effect, bool playing) {
    if (!effect) return;
    if (!playing)
        effect->Stop();
    else if (!effect->isPlaying())
        effect->Play();
}
