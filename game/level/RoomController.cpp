#include "game/level/RoomController.h"

#include "engine/Transform.h"
#include "game/level/RoomData.h"

void RoomController::SetRoomData(RoomData* room) {
    room_ = room;
    if (room) room->SetRoomPosition(transform().position());
}
