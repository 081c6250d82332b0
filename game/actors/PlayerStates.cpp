#include "game/actors/PlayerStates.h"

void PlayerStates::Die() {
    if (isDead) return;
    isDead = true;
    OnPlayerDeath();
}
