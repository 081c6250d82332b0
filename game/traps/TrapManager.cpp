#include "game/traps/TrapManager.h"

void TrapManager::Start() {}
void TrapManager::OnEnable() {}
void TrapManager::OnDisable() {}
