#pragma once

#include <vector>

#include "engine/scene/Reflect.h"
#include "game/actors/eWeapon.h"

struct XpPerLevels {
    int level = 0;
    int xpNeeded = 0;
};
ENGINE_RECORD(XpPerLevels, level, xpNeeded)

// The game's progress: the experience table in content, the rest in the stored settings.
class GameData : public engine::DataAsset {
public:
    std::vector<XpPerLevels> XpPerLevelsList;

    // Levels (maps) completed, counted from 1.
    int CurrentGameLevel() const;
    void SetCurrentGameLevel(int value);
    // The player's experience level; raising it past the high score raises that too.
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int HighScoreLevel() const;
    void SetHighScoreLevel(int value);
    // The equipped weapon; a change is flushed at once.
    eWeapon CurrentWeapon() const;
    void SetCurrentWeapon(eWeapon value);

    // xpNeeded of the first entry for `level`; 0 when there is none.
    int GetXpForLevel(int level) const;
};
ENGINE_ASSET(GameData, XpPerLevelsList)
