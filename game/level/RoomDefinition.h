#pragma once

#include <string>
#include <vector>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/level/RoomIdentity.h"

// Room type names and icons, one identity per type.
class RoomDefinition : public engine::DataAsset {
public:
    std::vector<RoomIdentity> RoomIdentities;

    // Of the first identity of that type; empty when there is none.
    engine::Picture GetRoomIcon(RoomType type) const;
    std::string GetRoomName(RoomType type) const;

private:
    const RoomIdentity* Find(RoomType type) const;
};
ENGINE_ASSET(RoomDefinition, RoomIdentities)
