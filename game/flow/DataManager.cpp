/*
 * Holds the shared data assets in static refs that Initialize fills and the getters read, so
 * lookups made before it find nothing. ResetData is separate: it touches stored settings and
 * leaves the assets alone.
 */
#include "game/flow/DataManager.h"

#include <string>
#include <utility>

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

namespace {

// Keeps the order and length of the list, so an empty ref becomes a null pointer that callers must
// expect.
template <class T>
std::vector<T*> Live(const std::vector<engine::AssetRef<T>>& refs) {
    std::vector<T*> out;
    out.reserve(refs.size());
    for (const auto& r : refs) out.push_back(r.get());
    return out;
}

}  // namespace

// Replaces the whole set, so a null argument clears that asset instead of keeping the earlier one.
void DataManager::Initialize(GameData* game, ResourcesData* resources, PlayerData* player, TrainData* train,
                             PerksData* perks, RoomDefinition* rooms, EnemiesData* enemies,
                             std::vector<engine::AssetRef<Weapon>> weaponList,
                             std::vector<engine::AssetRef<LevelData>> levelList) {
    gameData = game;
    resourceData = resources;
    playerData = player;
    trainData = train;
    perksData = perks;
    roomDefinition = rooms;
    enemiesData = enemies;
    weapons = std::move(weaponList);
    levelData = std::move(levelList);
}

std::vector<Weapon*> DataManager::GetWeapons() { return Live(weapons); }

std::vector<LevelData*> DataManager::GetLevels() { return Live(levelData); }

Weapon* DataManager::GetWeapon(eWeapon weapon) {
    for (const auto& w : weapons) {
        // Empty entries are skipped, and with duplicates the earlier one wins.
        if (w && w->weaponData.weapon == weapon) return w.get();
    }
    return nullptr;
}

LevelData* DataManager::GetLevel(eLevel level) {
    for (const auto& l : levelData) {
        if (l && l->levelType == level) return l.get();
    }
    return nullptr;
}

void DataManager::ResetData() {
    using engine::StoredSettings;
    // Read in this order, written back in the same order.
    const std::pair<std::string_view, int> kept[] = {
        {StoredKeys::HapticsOn, StoredSettings::GetInt(StoredKeys::HapticsOn, 1) == 1 ? 1 : 0},
        {StoredKeys::SoundOn, StoredSettings::GetInt(StoredKeys::SoundOn, 1) == 1 ? 1 : 0},
        {StoredKeys::CurrentGameLevel, StoredSettings::GetInt(StoredKeys::CurrentGameLevel, 1)},
    };
    const StoredSettings::Batch together;  // a kill never leaves the wipe without the kept values
    StoredSettings::DeleteAll();
    // All three keys exist afterwards, even those that were not stored before.
    for (const auto& [key, value] : kept) StoredSettings::SetInt(key, value);
}
