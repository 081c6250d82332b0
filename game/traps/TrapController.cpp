#include "game/traps/TrapController.h"

void TrapController::TemporarilyDisable(float duration) {
    if (isDestroyed) return;
    StopRoutine(disableRoutine);
    disableRoutine = StartRoutine(DisableFor(duration));
}

engine::Routine TrapController::DisableFor(float duration) {
    isDisabled = true;
    co_await engine::WaitForSeconds(duration);
    if (!isDestroyed) isDisabled = false;
}

void TrapController::Awake() {}
void TrapController::Start() {}
void TrapController::OnEnable() {}
void TrapController::Update() {}
