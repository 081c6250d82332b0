/*
 * Passes the referenced assets as plain pointers, and the two lists, to DataManager::Initialize.
 */
#include "game/flow/DataManagerInitializer.h"

void DataManagerInitializer::Awake() {
    DataManager::Initialize(gameData.get(), resourceData.get(), playerData.get(), trainData.get(), perksData.get(),
                            roomDefinition.get(), enemiesData.get(), weapons, levelData);
}
