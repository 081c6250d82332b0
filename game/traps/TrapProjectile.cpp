#include "game/traps/TrapProjectile.h"

void TrapProjectile::Awake() {}
void TrapProjectile::Update() {}
void TrapProjectile::OnCollisionEnter(const engine::Collision&) {}
