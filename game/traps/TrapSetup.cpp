// A trap's values by type: the set-up on the first frame and each upgrade.

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapTuning.h"

namespace {

constexpr float kMinAnimSpeed = 0.25f;
constexpr float kMaxAnimSpeed = 4.0f;

// Null when there is no tuning or no row for the type; the trap then keeps the values it has.
const TrapTypeTuning* TuningOf(TrapType type) {
    const TrapTuning* tuning = TrapTuning::Instance();
    return tuning ? tuning->Find(type) : nullptr;
}

}  // namespace

void TrapController::InitializeTrap() {
    isInitialized = true;
    if (idleVFX) engine::Instantiate(idleVFX, transform().position(), transform().rotation(), &transform());
    // Base values on an upgraded trap would wipe out its upgrades.
    if (hasBeenUpgraded) return;
    SetupTrapBasedOnType();
    AdjustAnimationSpeed();
}

void TrapController::SetupTrapBasedOnType() {
    if (const TrapTypeTuning* row = TuningOf(trapType)) row->base.ApplyTo(*this);
}

void TrapController::ForceInitializeOnly() {
    // Lets the registry set up a trap early; a second call does nothing, so the idle effect isn't
    // doubled.
    if (isBeingUpgraded || isInitialized) return;
    InitializeTrap();
}

void TrapController::ImproveTrapBasedOnType() {
    if (isBeingUpgraded) return;
    hasBeenUpgraded = true;
    isBeingUpgraded = true;
    ++currentTrapLevel;
    if (const TrapTypeTuning* row = TuningOf(trapType)) row->upgrade.ApplyTo(*this);
    AdjustAnimationSpeed();
    isBeingUpgraded = false;
}

// Clears the record only; values the upgrades changed stay as they are.
void TrapController::ResetUpgradeStatus() {
    hasBeenUpgraded = false;
    isBeingUpgraded = false;
    currentTrapLevel = 1;
}

void TrapController::SetFireRate(float rate) {
    fireRate = rate;
    AdjustAnimationSpeed();
}

void TrapController::AdjustAnimationSpeed() {
    engine::Animator* controller = animator.get();
    if (!controller) return;
    // A length of 1 at a rate of 2 plays at 0.5; at 0.1 it would be 10, held to 4. A rate of 0 or
    // below skips the division.
    currentAnimSpeed = fireRate > 0.0f ? std::clamp(defaultAnimationLength / fireRate, kMinAnimSpeed, kMaxAnimSpeed)
                                       : kMaxAnimSpeed;
    controller->speed = currentAnimSpeed;
}
