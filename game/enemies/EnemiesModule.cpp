/*
 * Makes the enemies subsystem known to the engine. One call registers its asset and component
 * types, then hands over to the loot, enemy and hazard automation and to the content rules. A new
 * enemy component or asset has to be added to one of the type lists to be registered here.
 */
#include "game/enemies/EnemiesModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/BeamParticleEffect.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyAnimationEvents.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/enemies/ResourceItemAnimation.h"

void RegisterEnemiesModule() {
    engine::RegisterTypes<EnemiesData, EnemyAIController, EnemyPropertySetter, EnemyResourcesManager>();
    engine::RegisterTypes<AcidProjectile, AcidPool, ExplosiveProps, BeamParticleEffect, DamageArea>();
    engine::RegisterTypes<EnemyAnimationEvents, ResourceItemAnimation>();
    RegisterLootAutomation();
    RegisterEnemyAutomation();
    RegisterHazardAutomation();
    RegisterEnemyContentRules();
}
