#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/actors/eWeapon.h"
#include "game/level/RoomType.h"
#include "game/level/WaveData.h"
#include "game/level/eDifficulty.h"

// One room of a path: its kind, its waves, and what special rooms hand out.
// Its two flags live in the stored settings under the room id, so rooms that
// share an id share them.
class RoomData : public engine::DataAsset {
public:
    std::string roomId;
    std::string roomName;
    RoomType roomType = RoomType::Combat;
    eDifficulty roomDifficulty = eDifficulty::Easy;
    engine::Picture roomIcon;
    std::vector<WaveData> waves;
    float repairAmount = 50.0f;
    float armorAmount = 0.0f;
    int perkChoiceCount = 3;  // choice buttons laid out in a lucky room
    std::vector<eWeapon> availableWeapons;

    // Stored as 1/0 and saved at once.
    bool isRoomCompleted() const;
    void setIsRoomCompleted(bool completed);
    bool isCurrentRoom() const;
    void setIsCurrentRoom(bool current);
    void SetRoomCompleted(bool completed) { setIsRoomCompleted(completed); }
    void SetCurrentRoom(bool current) { setIsCurrentRoom(current); }

    // Where the path builder placed the room's object; not saved.
    engine::Vec3 GetRoomPosition() const { return roomPosition_; }
    void SetRoomPosition(engine::Vec3 position) { roomPosition_ = position; }

    bool IsCombatRoom() const;
    bool IsRepairRoom() const { return roomType == RoomType::Repair; }
    bool IsLuckyRoom() const { return roomType == RoomType::Lucky; }
    bool IsArmoryRoom() const { return roomType == RoomType::Armory; }

private:
    engine::Vec3 roomPosition_{0.0f};
};
ENGINE_ASSET(RoomData, roomId, roomName, roomType, roomDifficulty, roomIcon, waves, repairAmount, armorAmount,
             perkChoiceCount, availableWeapons)
