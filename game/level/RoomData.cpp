/*
 * Reads and writes a room's two progress flags as stored integers; a flag that was never written
 * reads as false.
 */
#include "game/level/RoomData.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

namespace {

void WriteFlag(const std::string& key, bool value) { StoredSettings::SetInt(key, value ? 1 : 0); }

}  // namespace

bool RoomData::isRoomCompleted() const { return StoredSettings::GetInt(StoredKeys::RoomCompleted(roomId), 0) == 1; }

void RoomData::setIsRoomCompleted(bool completed) { WriteFlag(StoredKeys::RoomCompleted(roomId), completed); }

bool RoomData::isCurrentRoom() const { return StoredSettings::GetInt(StoredKeys::RoomIsCurrent(roomId), 0) == 1; }

void RoomData::setIsCurrentRoom(bool current) { WriteFlag(StoredKeys::RoomIsCurrent(roomId), current); }

// Judges the asset's own type, so a mystery room is not a combat room here, even when the manager
// plays it as one.
bool RoomData::IsCombatRoom() const {
    return roomType == RoomType::Combat || roomType == RoomType::Elite || roomType == RoomType::Boss;
}
