#include "game/traps/TrapsModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

void RegisterTrapsModule() {
    engine::RegisterTypes<TrapHealth, TrapController>();
}
