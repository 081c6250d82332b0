#include "game/actors/ActorsModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerManager.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/TrainStates.h"
#include "game/actors/Weapon.h"

void RegisterActorsModule() {
    engine::RegisterTypes<Weapon, TrainStates, PlayerStates, PlayerManager, PlayerController>();
    RegisterTrainAutomation();
    RegisterPlayerAutomation();
    engine::RegisterTypes<Projectile>();
    RegisterProjectileAutomation();
}
