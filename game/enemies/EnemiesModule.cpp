#include "game/enemies/EnemiesModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyResourcesManager.h"

void RegisterEnemiesModule() {
    engine::RegisterTypes<EnemiesData, EnemyAIController, EnemyPropertySetter, EnemyResourcesManager>();
    RegisterEnemyAutomation();
    RegisterEnemyContentRules();
}
