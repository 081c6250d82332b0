/*
 * Passes the core subsystem's component types to the engine's registration in a single call, so
 * that startup code needs to know only this one function.
 */
#include "game/core/CoreModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/core/EffectPool.h"
#include "game/core/GravityModifier.h"
#include "game/core/LightParameter.h"
#include "game/core/Magnet.h"
#include "game/core/PoolManager.h"
#include "game/core/RoutineHost.h"
#include "game/core/SimplePooling.h"
#include "game/core/TimedRemoval.h"

void RegisterCoreModule() {
    // Each type listed here has its own header included above, which has to stay in step with the
    // list.
    engine::RegisterTypes<EffectPool, TolvarLibrary::Tools::Physics::GravityModifier,
                          TolvarLibrary::Tools::Lights::LightParameter,
                          TolvarLibrary::Tools::Physics::Magnet,
                          PoolManager,
                          TolvarLibrary::Core::RoutineHost,
                          SimplePooling, TimedRemoval>();
}
