// Stand-in bodies until the trap behaviour lands; delete at merge.
#include "game/traps/TrapController.h"

void TrapController::OnTrapDestroyed() {
    isDestroyed = true;
    isDisabled = true;
}

void TrapController::OnTrapRepaired() {
    isDestroyed = false;
    isDisabled = false;
}
