#pragma once

#include "engine/scene/Reflect.h"

namespace engine {
class GameObject;
}

// What acid hurts: the player, the train, a trap, or any of the three. The
// blob's and the pool's target kinds share these values.
enum class AcidTarget { Player = 0, Train = 1, Trap = 2, Any = 3 };
ENGINE_ENUM(AcidTarget, Player, Train, Trap, Any)

namespace HazardTargets {

// Whether `object`'s tag is one acid of that kind hurts.
bool AcidHurts(AcidTarget target, const engine::GameObject& object);
// Hurts the player, the train or the trap `object` stands for, by its tag; other tags take nothing.
void DamageByTag(engine::GameObject& object, float damage);

}  // namespace HazardTargets
