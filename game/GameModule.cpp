/*
 * Runs the registration of the engine's standard modules, then of each game subsystem, behind a
 * guard that lets it happen once.
 */
#include "game/GameModule.h"

#include "engine/Modules.h"
#include "game/camera/CameraModule.h"
#include "game/core/CoreModule.h"
#include "game/flow/FlowModule.h"
#include "game/level/LevelModule.h"
#include "game/enemies/EnemiesModule.h"
#include "game/actors/ActorsModule.h"
#include "game/economy/EconomyModule.h"
#include "game/perks/PerksModule.h"
#include "game/traps/TrapsModule.h"
#include "game/ui/UiModule.h"

void RegisterGame() {
    // A static local is initialised on the first call only, and the language makes other threads
    // wait until that is done.
    static const bool registered = [] {
        engine::RegisterStandardModules();
        RegisterCoreModule();
        RegisterFlowModule();
        RegisterLevelModule();
        RegisterEnemiesModule();
        RegisterActorsModule();
        RegisterEconomyModule();
        RegisterPerksModule();
        RegisterTrapsModule();
        RegisterUiModule();
        RegisterCameraModule();
        return true;
    }();
    (void)registered;
}
