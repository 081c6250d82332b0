/*
 * Registers the level types with the engine in one call and then runs the level automation, room
 * automation and content rule registrations, so a single call to RegisterLevelModule sets up the
 * module.
 */
#include "game/level/LevelModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelNodeReference.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathData.h"
#include "game/level/PathManager.h"
#include "game/level/RoomController.h"
#include "game/level/RoomData.h"
#include "game/level/RoomDefinition.h"
#include "game/level/RoomManager.h"
#include "game/level/RoomProps.h"

void RegisterLevelModule() {
    // The type list names the classes whose headers are included above; a type added here needs
    // its header there too.
    engine::RegisterTypes<LevelData,
                          LevelManager,
                          LevelNodeReference,
                          LevelSpawner,
                          NodeConfigurator,
                          PathData,
                          PathManager,
                          RoomController,
                          RoomData,
                          RoomDefinition,
                          RoomManager,
                          RoomProps>();
    RegisterLevelAutomation();
    RegisterRoomAutomation();
    RegisterLevelContentRules();
}
