// What scripted runs may call on the room runtime, and its part of the state dump.

#include "engine/runtime/Automation.h"
#include "engine/scene/ReflectFields.h"
#include "game/level/LevelModule.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"

namespace {

using engine::Json;

// Builds the dump's view of the current room from the manager's live state. Without a manager the
// whole section is null; with a manager but no room only "room" and "type" are.
Json RoomSection() {
    const RoomManager* rooms = RoomManager::Existing();
    if (!rooms) return nullptr;
    const RoomData* room = rooms->GetCurrentRoomData();
    return {{"room", room ? Json(room->roomId) : Json(nullptr)},
            {"type", room ? Json(engine::EnumName(room->roomType)) : Json(nullptr)},
            {"playedAs", engine::EnumName(rooms->GetCurrentRoomType())},
            {"active", rooms->IsRoomActive()},
            {"inProgress", rooms->IsRoomInProgress()},
            {"completed", rooms->IsRoomCompleted()},
            {"wave", rooms->GetCurrentWave()},
            {"totalWaves", rooms->GetTotalWaves()},
            {"alive", rooms->GetEnemiesAlive()},
            {"spawned", rooms->GetEnemiesSpawned()}};
}

// Looks up the manager at call time, so a registered call still works after the manager is
// replaced and does nothing when there is none.
void OnRooms(void (RoomManager::*operation)()) {
    if (RoomManager* rooms = RoomManager::Existing()) (rooms->*operation)();
}

}  // namespace

void RegisterRoomAutomation() {
    using engine::Automation;
    Automation::RegisterSection("room", RoomSection);
    Automation::RegisterCall("RoomManager.DebugCompleteRoom",
                             std::function<void()>([] { OnRooms(&RoomManager::DebugCompleteRoom); }));
    Automation::RegisterCall("RoomManager.DebugFailRoom",
                             std::function<void()>([] { OnRooms(&RoomManager::DebugFailRoom); }));
    Automation::RegisterCall("RoomManager.DebugKillAllEnemies",
                             std::function<void()>([] { OnRooms(&RoomManager::DebugKillAllEnemies); }));
}
