/*
 * Registers the actors' component types in three groups with their automation in between: train
 * and player calls follow the first group, projectile calls the second, weapon calls the third.
 * RegisterGame runs it after the engine's standard modules.
 */
#include "game/actors/ActorsModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerManager.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/TrainStates.h"
#include "game/actors/ArmoryPickups.h"
#include "game/actors/Weapon.h"
#include "game/actors/WeaponSelectionObject.h"
#include "game/actors/WeaponsManager.h"

void RegisterActorsModule() {
    engine::RegisterTypes<Weapon, TrainStates, PlayerStates, PlayerManager, PlayerController>();
    RegisterTrainAutomation();
    RegisterPlayerAutomation();
    engine::RegisterTypes<Projectile>();
    RegisterProjectileAutomation();
    engine::RegisterTypes<WeaponsManager, WeaponSelectionObject, ArmoryPickups>();
    RegisterWeaponsAutomation();
}
