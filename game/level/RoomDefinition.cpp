/*
 * Looks up a room type's name and icon by a linear search through the identities.
 */
#include "game/level/RoomDefinition.h"

// The pointer refers into RoomIdentities and holds only while that vector is unchanged.
const RoomIdentity* RoomDefinition::Find(RoomType type) const {
    for (const RoomIdentity& identity : RoomIdentities) {
        if (identity.roomType == type) return &identity;
    }
    return nullptr;
}

engine::Picture RoomDefinition::GetRoomIcon(RoomType type) const {
    const RoomIdentity* identity = Find(type);
    return identity ? identity->roomIcon : engine::Picture();
}

std::string RoomDefinition::GetRoomName(RoomType type) const {
    const RoomIdentity* identity = Find(type);
    return identity ? identity->roomName : std::string();
}
