/*
 * Declares the component whose fields name the data assets that its Awake passes to DataManager.
 */
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/core/ExecutionOrder.h"
#include "game/flow/DataManager.h"

// Hands the game's data assets to DataManager when the game scene starts.
class DataManagerInitializer : public engine::Component {
public:
    // Taken from the shared ExecutionOrder list, so its place among the other components is
    // changed there.
    static constexpr int kExecutionOrder = ExecutionOrder::DataManagerInitializer;

    // Set by the content files.
    engine::AssetRef<GameData> gameData;
    engine::AssetRef<ResourcesData> resourceData;
    engine::AssetRef<PlayerData> playerData;
    engine::AssetRef<TrainData> trainData;
    engine::AssetRef<PerksData> perksData;
    engine::AssetRef<RoomDefinition> roomDefinition;
    engine::AssetRef<EnemiesData> enemiesData;
    std::vector<engine::AssetRef<Weapon>> weapons;
    std::vector<engine::AssetRef<LevelData>> levelData;

protected:
    void Awake() override;
};
// A new asset needs its field named here as well as in the Initialize call in Awake.
ENGINE_COMPONENT(DataManagerInitializer, gameData, resourceData, playerData, trainData, perksData, roomDefinition,
                 enemiesData, weapons, levelData)
