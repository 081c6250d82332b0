// STOPGAP, delete at merge: the two health calls the trap registry makes,
// until the trap health component's own implementation lands.

#include <cmath>

#include "game/traps/TrapHealth.h"

void TrapHealth::RepairFully() {
    currentHealth = maxHealth;
    isDestroyed = false;
}

void TrapHealth::UpgradeHealth(int newTrapLevel) {
    trapLevel = newTrapLevel;
    maxHealth = baseMaxHealth_ * std::pow(2.0f, static_cast<float>(newTrapLevel - 1));
    RepairFully();
}
