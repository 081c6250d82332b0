#include "game/actors/ActorsModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/actors/TrainStates.h"
#include "game/actors/Weapon.h"

void RegisterActorsModule() {
    engine::RegisterTypes<Weapon, TrainStates>();
    RegisterTrainAutomation();
}
