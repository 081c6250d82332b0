#pragma once

#include <vector>

#include "engine/scene/Reflect.h"
#include "game/actors/Weapon.h"
#include "game/actors/eWeapon.h"
#include "game/economy/PlayerData.h"
#include "game/economy/ResourcesData.h"
#include "game/economy/TrainData.h"
#include "game/enemies/EnemiesData.h"
#include "game/flow/GameData.h"
#include "game/level/LevelData.h"
#include "game/level/RoomDefinition.h"
#include "game/level/eLevel.h"
#include "game/perks/PerksData.h"

// The data assets every part of the game reads, handed over once per scene
// load by DataManagerInitializer.
class DataManager {
public:
    static void Initialize(GameData* gameData, ResourcesData* resourceData, PlayerData* playerData,
                           TrainData* trainData, PerksData* perksData, RoomDefinition* roomDefinition,
                           EnemiesData* enemiesData, std::vector<engine::AssetRef<Weapon>> weapons,
                           std::vector<engine::AssetRef<LevelData>> levelData);

    static GameData* GetGameData() { return gameData.get(); }
    static ResourcesData* GetResourcesData() { return resourceData.get(); }
    static PlayerData* GetPlayerData() { return playerData.get(); }
    static TrainData* GetTrainData() { return trainData.get(); }
    static PerksData* GetPerksData() { return perksData.get(); }
    static RoomDefinition* GetRoomDefinition() { return roomDefinition.get(); }
    static EnemiesData* GetEnemiesData() { return enemiesData.get(); }
    static std::vector<Weapon*> GetWeapons();
    static std::vector<LevelData*> GetLevels();

    // The first weapon (level) in array order of that kind; null when none is.
    static Weapon* GetWeapon(eWeapon weapon);
    static LevelData* GetLevel(eLevel level);

    // Wipes the saved progress but the two switches and the count of completed levels.
    static void ResetData();

private:
    static inline engine::AssetRef<GameData> gameData;
    static inline engine::AssetRef<ResourcesData> resourceData;
    static inline engine::AssetRef<PlayerData> playerData;
    static inline engine::AssetRef<TrainData> trainData;
    static inline engine::AssetRef<PerksData> perksData;
    static inline engine::AssetRef<RoomDefinition> roomDefinition;
    static inline engine::AssetRef<EnemiesData> enemiesData;
    static inline std::vector<engine::AssetRef<Weapon>> weapons;
    static inline std::vector<engine::AssetRef<LevelData>> levelData;
};
