/*
 * Reads and writes progress straight through the stored settings, keeping no copy in the asset;
 * only the experience table is a field.
 */
#include "game/flow/GameData.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

int GameData::CurrentGameLevel() const { return StoredSettings::GetInt(StoredKeys::CurrentGameLevel, 1); }

void GameData::SetCurrentGameLevel(int value) { StoredSettings::SetInt(StoredKeys::CurrentGameLevel, value); }

int GameData::CurrentLevel() const { return StoredSettings::GetInt(StoredKeys::CurrentLevel, 0); }

void GameData::SetCurrentLevel(int value) {
    StoredSettings::SetInt(StoredKeys::CurrentLevel, value);
    // With a high score of 5, a value of 7 raises it to 7 and a value of 3 leaves it.
    // SetHighScoreLevel itself does not compare.
    if (HighScoreLevel() < value) SetHighScoreLevel(value);
}

int GameData::HighScoreLevel() const { return StoredSettings::GetInt(StoredKeys::HighScoreLevel, 0); }

void GameData::SetHighScoreLevel(int value) { StoredSettings::SetInt(StoredKeys::HighScoreLevel, value); }

eWeapon GameData::CurrentWeapon() const {
    // The weapon is stored as its number, so renumbering eWeapon would change what existing
    // settings mean.
    return static_cast<eWeapon>(StoredSettings::GetInt(StoredKeys::CurrentWeapon, static_cast<int>(eWeapon::Gun)));
}

void GameData::SetCurrentWeapon(eWeapon value) {
    StoredSettings::SetInt(StoredKeys::CurrentWeapon, static_cast<int>(value));
}

int GameData::GetXpForLevel(int level) const {
    for (const XpPerLevels& entry : XpPerLevelsList) {
        if (entry.level == level) return entry.xpNeeded;
    }
    return 0;
}
