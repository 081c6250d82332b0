#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/level/RoomType.h"

// An object of the arena shown only in rooms of one type.
struct RoomObjectByRoomType {
    ::RoomType RoomType = ::RoomType::Combat;
    engine::Ref<engine::GameObject> RoomObject;
};
ENGINE_RECORD(RoomObjectByRoomType, RoomType, RoomObject)
