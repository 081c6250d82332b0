/*
 * Registers the flow subsystem's reflected types with the engine and then its automation calls.
 */
#include "game/flow/FlowModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/flow/DataManagerInitializer.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/IOManager.h"
#include "game/flow/InputManager.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SoundManager.h"
#include "game/flow/StorageManager.h"

void RegisterFlowModule() {
    // Components and the assets GameConfig and GameData share this list; the records nested in
    // GameConfig are not named in it.
    engine::RegisterTypes<DataManagerInitializer,
                          GameConfig,
                          GameData,
                          GameManager,
                          HapticManager,
                          IOManager,
                          InputManager,
                          SceneLoader,
                          SoundManager,
                          StorageManager>();
    // Needs no scene yet, because the callbacks look up the manager when they run.
    RegisterFlowAutomation();
}
