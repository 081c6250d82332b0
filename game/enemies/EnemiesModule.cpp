#include "game/enemies/EnemiesModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/enemies/EnemiesData.h"

void RegisterEnemiesModule() {
    engine::RegisterTypes<EnemiesData>();
    RegisterEnemyAutomation();
    RegisterEnemyContentRules();
}
