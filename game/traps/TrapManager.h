#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"
#include "game/traps/TrapType.h"
#include "game/traps/TrapTypeData.h"

class RoomData;
class TrapController;

// The registry of placed traps: per type, the traps in activation order, how
// many are shown (exactly the first N) and the type's level, applied to every
// trap. The counts and levels survive a restart through the stored settings;
// every trap is repaired whenever a room is entered. A type without an entry
// makes every command a no-op (false, or the query's default).
class TrapManager : public Singleton<TrapManager> {
public:
    std::vector<TrapTypeData> trapTypeList;

    // Offered to displays; nothing in the game listens.
    static inline engine::StaticEvent<TrapType, int, int> OnTrapCountChanged;
    static inline engine::StaticEvent<TrapController*, bool> OnIndividualTrapStateChanged;
    static inline engine::StaticEvent<TrapType, int> OnTrapLevelChanged;

    // ---- queries
    TrapTypeData* GetTrapTypeData(TrapType type);
    const TrapTypeData* GetTrapTypeData(TrapType type) const;
    int GetActiveTrapCount(TrapType type) const;
    int GetTotalTrapCount(TrapType type) const;
    int GetTrapLevel(TrapType type) const;
    bool HasActiveTrap(TrapType type) const;
    bool AreAllTrapsActive(TrapType type) const;
    std::vector<TrapController*> GetTrapsOfType(TrapType type) const;
    std::vector<TrapController*> GetActiveTrapsOfType(TrapType type) const;

    // ---- commands
    bool ActivateOneTrap(TrapType type);
    bool DeactivateOneTrap(TrapType type);
    void SetActiveTrapCount(TrapType type, int count);
    bool UpgradeTrapType(TrapType type);
    void UpgradeAllTraps();
    bool ResetTrapTypeLevel(TrapType type);
    void ResetAllTrapsLevel();
    void SetTrapTypeLevel(TrapType type, int level);
    void TemporarilyDisableActiveTrapType(TrapType type, float duration);
    void SetActiveTrapTypeFireRate(TrapType type, float fireRate);
    void RepairAllTraps();
    void RegisterTrap(TrapController* trap);
    void UnregisterTrap(TrapController* trap);
    void FindAllTrapsInScene();
    void DiscoverTrapsInScene() { FindAllTrapsInScene(); }
    void ClearAllTrapLists();
    void ClearTrapStoredSettings();
    void UpdateTrapCounts();
    void LoadTrapStatesFromStoredSettings();
    void ApplyTrapStates();
    void ApplyTrapState(TrapType type);
    void ApplyTrapLevels();
    void ApplyLevelToTrap(TrapController* trap, int level);

    // ---- debug
    void DebugActivateAllTraps();
    void DebugDeactivateAllTraps();
    void DebugUpgradeAllTraps() { UpgradeAllTraps(); }
    void DebugResetAllTrapsLevel() { ResetAllTrapsLevel(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleRoomEnter(RoomData* room);
    // Set, show, save and announce a new shown count.
    void ChangeActiveCount(TrapTypeData& data, int count);
    // Set, save, raise every trap to and announce a new level.
    void ChangeLevel(TrapTypeData& data, int level);
    void ApplyTrapState(TrapTypeData& data);
    void ShowTrap(TrapController& trap, bool shown);
};
ENGINE_COMPONENT(TrapManager, trapTypeList)
