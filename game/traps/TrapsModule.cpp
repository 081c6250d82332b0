/*
 * Registers the trap components and the tuning asset with the engine, then calls the separate
 * registrations for automation and content rules.
 */
#include "game/traps/TrapsModule.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ReflectFields.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"
#include "game/traps/TrapPlacement.h"
#include "game/traps/TrapProjectile.h"
#include "game/traps/TrapTuning.h"

void RegisterTrapsModule() {
    engine::RegisterTypes<TrapHealth, TrapController, TrapProjectile, TrapManager, TrapPlacement, TrapTuning>();
    RegisterTrapAutomation();
    RegisterTrapContentRules();
}
