#include "game/level/RoomController.h"

#include "engine/scene/Transform.h"
#include "game/flow/DataManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomDefinition.h"

void RoomController::SetRoomData(RoomData* room) {
    room_ = room;
    if (!room) return;
    room->SetRoomPosition(transform().position());
    engine::Billboard* icon = roomIcon.get();
    const RoomDefinition* definition = DataManager::GetRoomDefinition();
    if (icon && definition) icon->sprite = engine::Sprite(definition->GetRoomIcon(room->roomType).path());
}
