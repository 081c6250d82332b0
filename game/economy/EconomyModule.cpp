/*
 * Registers four economy types with the engine, then calls the automation and content-rule
 * registrations, so that one call covers all three steps.
 */
#include "game/economy/EconomyModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ResourcesData.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/TrainData.h"

void RegisterEconomyModule() {
    engine::RegisterTypes<PlayerData,
                          ResourcesData,
                          ResourcesManager,
                          TrainData>();
    RegisterEconomyAutomation();
    RegisterEconomyContentRules();
}
