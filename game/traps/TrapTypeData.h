#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/traps/TrapType.h"

class TrapController;

// The registry's record of one trap type: its placed traps in the order they
// are switched on, how many of the first ones are shown, and its level. The
// shown count and the level are kept in the stored settings.
struct TrapTypeData {
    TrapType trapType = TrapType::SpikeTrap;
    std::vector<engine::Ref<TrapController>> traps;
    int activeTrapCount = 0;
    int trapLevel = 1;
    int totalTrapCount = 0;

    // "TrapCount_<type>" and "TrapLevel_<type>".
    std::string StorageKey() const;
    std::string StorageKeyLevel() const;
    // Reads both keys (count 0 and level 1 when absent); does not clamp.
    void LoadFromStoredSettings();
    // Writes both keys and saves the stored settings at once.
    void SaveToStoredSettings() const;
    void ClearStoredSettings() const;
};
ENGINE_RECORD(TrapTypeData, trapType, traps, activeTrapCount, trapLevel, totalTrapCount)
