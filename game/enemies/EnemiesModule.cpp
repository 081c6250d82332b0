#include "game/enemies/EnemiesModule.h"

#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"

#include "engine/scene/ReflectFields.h"
#include "game/enemies/EnemiesData.h"

void RegisterEnemiesModule() {
    engine::RegisterTypes<EnemiesData, EnemyAIController, EnemyResourcesManager>();
    RegisterEnemyAutomation();
    RegisterEnemyContentRules();
}
