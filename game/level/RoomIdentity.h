#pragma once

#include <string>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/level/RoomType.h"

// The display name and icon of one room type.
struct RoomIdentity {
    RoomType roomType = RoomType::Combat;
    std::string roomName;
    engine::Picture roomIcon;
};
ENGINE_RECORD(RoomIdentity, roomType, roomName, roomIcon)
