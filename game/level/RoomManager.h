/*
 * Declares the singleton component that carries one room at a time through setup, start and
 * completion or failure. The flags roomActive, roomInProgress and roomCompleted hold the stage,
 * and the small inline queries answer straight from the status fields. Fighting rooms add wave and
 * enemy counters beside a list of tracked enemies, while timed work runs in routines held through
 * handles. Other code can follow the progress through static events, which need no instance to
 * reach.
 */
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/flow/GameStates.h"
#include "game/level/RoomData.h"
#include "game/level/RoomObjectByRoomType.h"
#include "game/level/RoomType.h"

// Named here only through references, pointers, Ref and AssetRef, so a declaration is enough; code
// that uses their members needs the full headers.
class EnemiesData;
class EnemyAIController;
struct WaveData;

// Runs the room the player has just reached: sets it up by its type, starts it
// once the game plays and the transition is over, spawns a fighting room's
// waves one enemy at a time, completes it when the last wave is dead, stores
// the completion and hands back to the path view.
class RoomManager : public Singleton<RoomManager> {
public:
    // Static inline members exist once in the program however many files include this header, so
    // the events belong to the class and not to one manager. They carry the room, except the wave
    // events, which carry an int, and the kill event, which carries the enemy's type.
    static inline engine::StaticEvent<RoomData*> OnRoomEnter{[](RoomData*) {}};
    static inline engine::StaticEvent<RoomData*> OnRoomStarted{[](RoomData*) {}};
    static inline engine::StaticEvent<RoomData*> OnRoomCompleted{[](RoomData*) {}};
    static inline engine::StaticEvent<RoomData*> OnRoomFailed{[](RoomData*) {}};
    static inline engine::StaticEvent<int> OnWaveStarted{[](int) {}};
    static inline engine::StaticEvent<int> OnWaveCompleted{[](int) {}};
    static inline engine::StaticEvent<EnemyType> OnEnemyKilled{[](EnemyType) {}};

    // These are compile-time constants and, unlike the references below, are not in the
    // component's field list, so changing one takes a rebuild.
    static constexpr float kRepairSeconds = 15.0f;
    static constexpr float kRoomEnterDelay = 0.05f;
    static constexpr float kDefaultTimeBetweenWaves = 3.0f;
    static constexpr float kCompletionDelay = 1.5f;
    static constexpr float kWaveCheckInterval = 0.1f;
    static constexpr float kSpawnSpread = 2.0f;

    engine::TemplateRef enemyTemplate;
    engine::Ref<engine::GameObject> enemySpawnParent;
    std::vector<engine::Ref<engine::GameObject>> enemySpawnPoints;  // none: the manager's own place
    engine::Ref<engine::GameObject> repairStationUI;
    engine::Ref<engine::Button> repairButton;
    engine::Ref<engine::GameObject> perkSelectionUI;
    engine::Ref<engine::GameObject> perkButtonParent;
    engine::TemplateRef perkButtonTemplate;
    engine::Ref<engine::GameObject> weaponSelectionUI;
    engine::Ref<engine::GameObject> weaponButtonParent;
    engine::TemplateRef weaponButtonTemplate;
    std::vector<engine::Ref<engine::GameObject>> roomEnvironmentObjects;
    std::vector<RoomObjectByRoomType> roomEnvironmentObjectsByRoomTypes;
    engine::Ref<engine::GameObject> roomStartEffect;
    engine::Ref<engine::GameObject> roomCompleteEffect;
    engine::Ref<engine::AudioSource> roomAudioSource;
    engine::AudioClip roomStartSound;
    engine::AudioClip roomCompleteSound;

    void SetupRoom(RoomData* room);
    void StartRoom();
    void CompleteRoom();
    void FailRoom();
    void ResetRoom();
    // Resets the room and takes the arena away.
    void EndRoom();
    void SetRoomActive(bool active);
    void PauseRoom() {}
    float GetRepairTimer();
    RoomData* SetPreviousCurrentRoom(RoomData* room);
    void SetPreviousRoomNotCurrent();
    void OnPlayerLeaveRoom();
    void OnRepairButtonClicked();
    void OnPerkSelected(int index);
    void OnWeaponSelected(int index);

    bool IsCombatRoom() const;
    bool IsRepairRoom() const { return currentRoomType == RoomType::Repair; }
    bool IsLuckyRoom() const { return currentRoomType == RoomType::Lucky; }
    bool IsArmoryRoom() const { return currentRoomType == RoomType::Armory; }
    // Lends the pointer held by currentRoomData; the reference itself stays with the manager.
    RoomData* GetCurrentRoomData() const { return currentRoomData.get(); }
    RoomType GetCurrentRoomType() const { return currentRoomType; }
    bool IsRoomActive() const { return roomActive; }
    bool IsRoomCompleted() const { return roomCompleted; }
    bool IsRoomInProgress() const { return roomInProgress; }
    // Testing both flags matters: if roomInProgress is still true when roomCompleted is set, the
    // answer is already false, whichever flag changes first.
    bool IsInCombat() const { return IsCombatRoom() && roomInProgress && !roomCompleted; }
    // Hands out the raw index, which starts at 0 just as totalWaves does, so a caller asking
    // before any room has set them reads 0 of 0.
    int GetCurrentWave() const { return currentWaveIndex; }
    int GetTotalWaves() const { return totalWaves; }
    int GetEnemiesAlive() const { return enemiesAlive; }
    int GetEnemiesSpawned() const { return enemiesSpawned; }
    // The enemies of the room still standing, in the order they came.
    std::vector<EnemyAIController*> TrackedEnemies() const;

    // Forwards to the normal method, so a debug completion has the same effects as a real one.
    void DebugCompleteRoom() { CompleteRoom(); }
    void DebugFailRoom() { FailRoom(); }
    // Every tracked enemy counts as dead, in order; none is destroyed.
    void DebugKillAllEnemies();

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetUpByType(RoomType type);
    void SetDisplays(bool repair, bool perks, bool weapons);
    // The last parameter is a pointer to a member taking an int, the shape of both OnPerkSelected
    // and OnWeaponSelected, so one builder can serve either choice.
    void MakeChoiceButtons(const engine::Ref<engine::GameObject>& parent, const engine::TemplateRef& tmpl, int count,
                           void (RoomManager::*chosen)(int));
    void CompleteChoice();
    void HandlePlayerReachRoom();
    void HandleGameStateChange(GameStates state);
    void HandleHoldComplete();
    void HandleTransitionComplete();
    void HandleCompletionHold();
    void HandleEnemyDeath(EnemyAIController* enemy);
    void SpawnEnemy(EnemyType type, EnemyVariant variant, EnemyColorType color);
    engine::Transform& RandomSpawnPoint();
    void StopRoomRoutine();

    engine::Routine StartWhenTransitionEnds();
    engine::Routine CombatSequence();
    // Takes the wave by reference and so makes no copy: the WaveData must stay alive and in place
    // until the routine has finished with it.
    engine::Routine SpawnWave(const WaveData& wave);
    engine::Routine WaitForWaveCleared();
    engine::Routine FinishRoom();
    void FinishCompletion();

public:
    // Room status.
    engine::AssetRef<RoomData> currentRoomData;
    // Kept beside currentRoomData, not read from it, so the two have to be changed together. It
    // starts as Combat, so the type alone does not show that a room has been set up.
    RoomType currentRoomType = RoomType::Combat;
    // The three flags are independent values, so code that moves the room to another stage must
    // bring each of them up to date.
    bool roomActive = false;
    bool roomCompleted = false;
    bool roomInProgress = false;
    engine::AssetRef<RoomData> previousCurrentRoom;
    // Combat status.
    int currentWaveIndex = 0;
    int totalWaves = 0;
    int enemiesAlive = 0;
    int enemiesSpawned = 0;
    bool hasSelectedChoice = false;
    bool isTransitionCompleted = false;
    float repairTimer = 0.0f;

private:
    engine::AssetRef<EnemiesData> data_;
    // Held as Ref, while TrackedEnemies returns raw pointers in a new vector; that vector is a
    // snapshot and does not follow later changes here.
    std::vector<engine::Ref<EnemyAIController>> enemies_;
    // Two handles let the wait before the start and the room's own sequence be held separately,
    // without one overwriting the other.
    engine::RoutineHandle roomRoutine_;
    engine::RoutineHandle startRoutine_;
    bool completionPending_ = false;  // completed, the arena not yet handed back
};
// Lists the scene references and sounds for the engine's reflection. The status fields and private
// members are left out, so a new setting must be added here as well as in the class.
ENGINE_COMPONENT(RoomManager, enemyTemplate, enemySpawnParent, enemySpawnPoints, repairStationUI, repairButton,
                 perkSelectionUI, perkButtonParent, perkButtonTemplate, weaponSelectionUI, weaponButtonParent,
                 weaponButtonTemplate, roomEnvironmentObjects, roomEnvironmentObjectsByRoomTypes, roomStartEffect,
                 roomCompleteEffect, roomAudioSource, roomStartSound, roomCompleteSound)
