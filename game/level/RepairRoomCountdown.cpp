/*
 * Starts a timed wait whenever a repair room begins and completes that room when the wait ends.
 * The room event is bound only while the component is enabled.
 */
#include "game/level/RepairRoomCountdown.h"

#include "engine/scene/Routine.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"

namespace {
constexpr float kOverToComplete = 0.5f;  // "Repair Time Over" stays this long
}

void RepairRoomCountdown::OnEnable() {
    RoomManager::OnRoomStarted += engine::Bind(this, &RepairRoomCountdown::HandleRoomStarted);
}

void RepairRoomCountdown::OnDisable() {
    RoomManager::OnRoomStarted -= engine::Bind(this, &RepairRoomCountdown::HandleRoomStarted);
}

void RepairRoomCountdown::HandleRoomStarted(RoomData* room) {
    RoomManager* rooms = RoomManager::Existing();
    if (!rooms || !room || !rooms->IsRepairRoom()) return;
    StartRoutine(CountDown(room));
}

// The room is held as a Ref across the wait, so the check afterwards can tell whether it still
// exists. A repair time of 10 seconds gives a wait of 10.5.
engine::Routine RepairRoomCountdown::CountDown(engine::Ref<RoomData> room) {
    RoomManager* rooms = RoomManager::Existing();
    if (!rooms) co_return;
    co_await engine::WaitForSeconds(rooms->GetRepairTimer() + kOverToComplete);
    // Only the room it counted for, still being played.
    rooms = RoomManager::Existing();
    if (!rooms || !room || rooms->GetCurrentRoomData() != room.get() || !rooms->IsRoomInProgress()) co_return;
    rooms->CompleteRoom();
}
