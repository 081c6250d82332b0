/*
 * Runs one room at a time, from the player's arrival to the return to path selection. SetupRoom
 * prepares it, StartRoom begins it once the game is Playing and the transition has ended, and
 * CompleteRoom or FailRoom ends it. Combat rooms complete after their waves, choice rooms through
 * CompleteChoice. After completion a delay and the transition's hold run side by side, and
 * completionPending_ lets whichever comes first hand the room back to the level. roomRoutine_
 * holds either the combat or the finishing routine, and enemiesAlive follows the size of enemies_.
 */
#include "game/level/RoomManager.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/WeaponSelectionObject.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/ComponentExtensions.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/flow/Analytics.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RoomData.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UIManager.h"

namespace {

// The types a mystery room may turn out to be.
constexpr RoomType kMysteryOutcomes[] = {RoomType::Combat, RoomType::Repair, RoomType::Lucky, RoomType::Armory};

}  // namespace

// ---- life --------------------------------------------------------------------

void RoomManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    // Listeners left from before a scene reload go; the others keep theirs.
    OnWaveStarted.Clear();
    OnEnemyKilled.Clear();
    OnRoomStarted.Clear();
}

void RoomManager::Start() {
    Singleton::Start();
    data_ = DataManager::GetEnemiesData();
    if (engine::Button* button = repairButton.get())
        button->onClick += engine::Bind(this, &RoomManager::OnRepairButtonClicked);
    GameManager::OnGameStateChange += engine::Bind(this, &RoomManager::HandleGameStateChange);
    TransitionScreen::OnTransitionComplete += engine::Bind(this, &RoomManager::HandleTransitionComplete);
    TransitionScreen::OnHoldDurationComplete += engine::Bind(this, &RoomManager::HandleHoldComplete);
    if (!LevelManager::IsInstanceNull())
        LevelManager::OnPlayerReachRoom += engine::Bind(this, &RoomManager::HandlePlayerReachRoom);
    SetRoomActive(false);
}

// The events of the other managers are not tied to this object's life, so each binding made in
// Start is taken off here. HandleCompletionHold is included because a completed room may still be
// waiting for the hold.
void RoomManager::OnDestroy() {
    Singleton::OnDestroy();
    if (engine::Button* button = repairButton.get())
        button->onClick -= engine::Bind(this, &RoomManager::OnRepairButtonClicked);
    GameManager::OnGameStateChange -= engine::Bind(this, &RoomManager::HandleGameStateChange);
    TransitionScreen::OnTransitionComplete -= engine::Bind(this, &RoomManager::HandleTransitionComplete);
    TransitionScreen::OnHoldDurationComplete -= engine::Bind(this, &RoomManager::HandleHoldComplete);
    TransitionScreen::OnHoldDurationComplete -= engine::Bind(this, &RoomManager::HandleCompletionHold);
    LevelManager::OnPlayerReachRoom -= engine::Bind(this, &RoomManager::HandlePlayerReachRoom);
    StopRoomRoutine();
}

// The flag and the environment objects change together; StartRoom and the game state handler rely
// on the flag to know whether a room is set up.
void RoomManager::SetRoomActive(bool active) {
    roomActive = active;
    for (const auto& object : roomEnvironmentObjects) ComponentExtensions::SetActive(object, active);
}

// ---- set-up --------------------------------------------------------------------

void RoomManager::HandlePlayerReachRoom() {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    if (RoomData* room = level->GetCurrentRoom()) SetupRoom(room);
}

// The order matters. ResetRoom zeroes the wave counters and hides the displays, so it must precede
// SetUpByType, and it may switch the room inactive while finishing an earlier completion, so
// activation comes last.
void RoomManager::SetupRoom(RoomData* room) {
    currentRoomData = room;
    if (!room) return;
    currentRoomType = room->roomType;
    ResetRoom();
    SetUpByType(currentRoomType);
    SetRoomActive(true);
}

void RoomManager::SetUpByType(RoomType type) {
    SetDisplays(false, false, false);
    // An object listed for several room types shows in each of them.
    for (const RoomObjectByRoomType& pair : roomEnvironmentObjectsByRoomTypes) {
        // Checks the whole list for each object. Setting the state from each pair alone would let
        // a later pair hide an object that an earlier one had just shown: listed for Combat and
        // then Boss, it would vanish in a Combat room.
        const bool shown = std::any_of(roomEnvironmentObjectsByRoomTypes.begin(), roomEnvironmentObjectsByRoomTypes.end(),
                                       [&pair, type](const RoomObjectByRoomType& other) {
                                           return other.RoomObject == pair.RoomObject && other.RoomType == type;
                                       });
        ComponentExtensions::SetActive(pair.RoomObject, shown);
    }
    const RoomData* room = currentRoomData.get();
    switch (type) {
        case RoomType::Combat:
        case RoomType::Elite:
        case RoomType::Boss:
            // A room without waves keeps the zero counters left by ResetRoom.
            if (room && !room->waves.empty()) {
                currentWaveIndex = 0;
                totalWaves = static_cast<int>(room->waves.size());
            }
            break;
        case RoomType::Repair: SetDisplays(true, false, false); break;
        case RoomType::Lucky:
            SetDisplays(false, true, false);
            MakeChoiceButtons(perkButtonParent, perkButtonTemplate, room ? room->perkChoiceCount : 0,
                              &RoomManager::OnPerkSelected);
            break;
        case RoomType::Armory:
            SetDisplays(false, false, true);
            MakeChoiceButtons(weaponButtonParent, weaponButtonTemplate,
                              room ? static_cast<int>(room->availableWeapons.size()) : 0,
                              &RoomManager::OnWeaponSelected);
            break;
        case RoomType::Mystery: {
            // The room asset keeps its own type; this visit plays as the drawn one.
            currentRoomType = kMysteryOutcomes[engine::Random::Range(0, 4)];
            // Sets up again with the drawn type. Mystery is not among the outcomes, so this goes
            // only one level deep. The waves, perk count and weapons still come from the same room
            // asset.
            SetUpByType(currentRoomType);
            break;
        }
    }
}

void RoomManager::SetDisplays(bool repair, bool perks, bool weapons) {
    ComponentExtensions::SetActive(repairStationUI, repair);
    ComponentExtensions::SetActive(perkSelectionUI, perks);
    ComponentExtensions::SetActive(weaponSelectionUI, weapons);
}

// A fresh set of `count` buttons from the template under the parent; button
// i calls `chosen(i)`.
void RoomManager::MakeChoiceButtons(const engine::Ref<engine::GameObject>& parent, const engine::TemplateRef& tmpl,
                                    int count, void (RoomManager::*chosen)(int)) {
    engine::GameObject* holder = parent.get();
    // Without a parent or template nothing is touched, so buttons already there stay.
    if (!holder || !tmpl) return;
    // The children are copied to a separate list first, so that destroying them cannot disturb the
    // loop.
    const std::vector<engine::Transform*> old = holder->transform().children();
    for (engine::Transform* child : old) engine::Destroy(child->gameObject());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = engine::Instantiate(tmpl, &holder->transform());
        engine::Button* button = made ? made->GetComponentInChildren<engine::Button>(true) : nullptr;
        if (!button) continue;
        const engine::Ref<RoomManager> self(*this);
        // Each button keeps its own copy of i, so the third one passes 2. The Ref makes a press
        // harmless once the manager is gone.
        button->onClick += [self, chosen, i] {
            if (RoomManager* manager = self.get()) (manager->*chosen)(i);
        };
    }
}

void RoomManager::ResetRoom() {
    // A reset that comes before the completed room has handed back (a short
    // transition returns to the paths first) hands back now.
    if (completionPending_) FinishCompletion();
    roomCompleted = false;
    roomInProgress = false;
    hasSelectedChoice = false;
    currentWaveIndex = 0;
    totalWaves = 0;
    enemiesSpawned = 0;
    for (const auto& enemy : enemies_) {
        if (EnemyAIController* e = enemy.get()) {
            // Unbound before the destruction, so that clearing the room cannot count as a kill.
            e->OnEnemyDeath -= engine::Bind(this, &RoomManager::HandleEnemyDeath);
            engine::Destroy(e->gameObject());
        }
    }
    enemies_.clear();
    enemiesAlive = 0;
    // Stops combat or a finishing delay still running, so neither can act on the next room. Any
    // pending completion was already handed back above, so stopping the delay loses nothing.
    StopRoomRoutine();
    StopRoutine(startRoutine_);
    SetDisplays(false, false, false);
}

void RoomManager::EndRoom() {
    ResetRoom();
    SetRoomActive(false);
}

// ---- the transition and the game state ----------------------------------------

void RoomManager::HandleHoldComplete() {
    const engine::Ref<RoomManager> self(*this);
    ComponentExtensions::Invoke(
        *this,
        [self] {
            // The room is read when the delay ends, so listeners get the room current at that
            // moment, which may be none.
            if (RoomManager* manager = self.get()) OnRoomEnter.Raise(manager->currentRoomData.get());
        },
        kRoomEnterDelay);
}

void RoomManager::HandleTransitionComplete() { isTransitionCompleted = true; }

void RoomManager::HandleGameStateChange(GameStates state) {
    switch (state) {
        case GameStates::GameOver:
        case GameStates::GameComplete: EndRoom(); break;
        case GameStates::PathSelection:
            // If FinishRoom has already handed the room back, it is inactive and needs no reset.
            // If the hold ended first, this reset does the handing back.
            if (roomActive) ResetRoom();
            break;
        case GameStates::Playing:
            // A return to Playing while the room is running must not start it again.
            if (roomActive && currentRoomData && !roomInProgress) {
                // Cleared so that an earlier transition's end cannot start this room; the wait
                // needs an end that comes after this point. Stopping the old start routine leaves
                // a single waiter.
                isTransitionCompleted = false;
                StopRoutine(startRoutine_);
                startRoutine_ = StartRoutine(StartWhenTransitionEnds());
            }
            break;
        default: break;
    }
}

engine::Routine RoomManager::StartWhenTransitionEnds() {
    co_await engine::WaitUntil([this] { return isTransitionCompleted; });
    StartRoom();
}

// ---- running -------------------------------------------------------------------

void RoomManager::StartRoom() {
    RoomData* room = currentRoomData.get();
    // A room can be reset or become inactive while the start routine waits, so the conditions are
    // checked again here.
    if (!roomActive || !room || roomInProgress) return;
    // Set before OnRoomStarted is raised, so listeners already see the room in progress.
    roomInProgress = true;
    ComponentExtensions::SetActive(roomStartEffect, true);
    if (engine::AudioSource* source = roomAudioSource.get(); source && roomStartSound)
        source->PlayOneShot(roomStartSound);
    OnRoomStarted.Raise(room);
    Analytics::Checkpoint("Starting room " + room->roomId + "(" + room->roomName + ")");
    // Tests the type being played, so a mystery room drawn as Combat runs its waves. Other types
    // have no routine here and wait for CompleteRoom to be called.
    if (IsCombatRoom()) {
        StopRoomRoutine();
        roomRoutine_ = StartRoutine(CombatSequence());
    }
}

engine::Routine RoomManager::CombatSequence() {
    const engine::AssetRef<RoomData> room = currentRoomData;
    // A room with no waves gives 0, skips the loop and completes at once unless the player is
    // down.
    const int waves = room ? static_cast<int>(room->waves.size()) : 0;
    for (int i = 0; i < waves; ++i) {
        // The asset may go away during a wait. The sequence then ends without completing the room.
        if (!room) co_return;
        currentWaveIndex = i;
        OnWaveStarted.Raise(i);
        // A copy, because SpawnWave takes its wave by reference and reads it across waits; the
        // copy lives in this routine until the wave is over.
        const WaveData wave = room->waves[static_cast<std::size_t>(i)];
        co_await SpawnWave(wave);
        co_await WaitForWaveCleared();
        OnWaveCompleted.Raise(i);
        // The pause falls only between waves: with three waves it comes after waves 0 and 1, not
        // after 2. A time of zero or less takes the default.
        if (i + 1 < waves) co_await engine::WaitForSeconds(wave.timeBetweenWaves > 0.0f ? wave.timeBetweenWaves
                                                                                      : kDefaultTimeBetweenWaves);
    }
    // Not won while the player is down: its revival or the lost level comes first. Both are
    // delayed calls on the player, which the way back to the paths would drop with the player
    // put away, leaving a dead player (or a dead train) in a run that goes on.
    const auto playerDown = [] {
        const PlayerStates* player = PlayerStates::Existing();
        return player && player->isDead;
    };
    if (playerDown()) co_await engine::WaitWhile(playerDown);
    CompleteRoom();
}

// Spawns the groups in order, then the elite, then the boss. With a delay above zero the wait
// follows each enemy, the last of a group included: 3 enemies at 2 seconds take 6 seconds.
// enemiesSpawned counts attempts, so it also rises when SpawnEnemy makes nothing.
engine::Routine RoomManager::SpawnWave(const WaveData& wave) {
    enemiesSpawned = 0;
    for (const EnemySpawn& group : wave.enemies) {
        for (int n = 0; n < group.count; ++n) {
            SpawnEnemy(group.enemyType, group.enemyVariant, group.enemyColorType);
            ++enemiesSpawned;
            if (group.spawnDelay > 0.0f) co_await engine::WaitForSeconds(group.spawnDelay);
        }
    }
    if (wave.hasEliteEnemy) {
        SpawnEnemy(EnemyType::Elite, wave.eliteEnemyType, wave.eliteEnemyColor);
        ++enemiesSpawned;
    }
    if (wave.hasBossEnemy) {
        SpawnEnemy(EnemyType::Boss, wave.bossEnemyType, wave.bossEnemyColor);
        ++enemiesSpawned;
    }
}

// Enemies destroyed without dying (a reload, a pool) stop holding the wave here.
engine::Routine RoomManager::WaitForWaveCleared() {
    // Polls instead of waiting for an event, so a wave that put no enemy on the list passes
    // straight through. A kill is noticed at the next check, up to kWaveCheckInterval later.
    while (enemiesAlive > 0) {
        std::erase_if(enemies_, [](const engine::Ref<EnemyAIController>& e) { return !e; });
        enemiesAlive = static_cast<int>(enemies_.size());
        if (enemiesAlive <= 0) break;
        co_await engine::WaitForSeconds(kWaveCheckInterval);
    }
}

// Falls back to the manager's own transform when no points are set or the drawn one is gone, so
// there is always a place to spawn.
engine::Transform& RoomManager::RandomSpawnPoint() {
    if (enemySpawnPoints.empty()) return transform();
    const int index = engine::Random::Range(0, static_cast<int>(enemySpawnPoints.size()));
    engine::GameObject* point = enemySpawnPoints[static_cast<std::size_t>(index)].get();
    return point ? point->transform() : transform();
}

void RoomManager::SpawnEnemy(EnemyType type, EnemyVariant variant, EnemyColorType color) {
    const EnemiesData* data = data_.get();
    // Skips the enemy when the data has no template for the variant, although the object itself is
    // made from the shared enemyTemplate.
    if (!data || !data->GetTemplate(variant) || !enemyTemplate) return;
    // One draw per statement: the order of a call's arguments is the compiler's
    // choice, and ARM64 and x86-64 builds choose differently.
    const float offsetX = engine::Random::Range(-kSpawnSpread, kSpawnSpread);
    const float offsetZ = engine::Random::Range(-kSpawnSpread, kSpawnSpread);
    const engine::Vec3 offset(offsetX, 0.0f, offsetZ);
    const engine::Vec3 position = RandomSpawnPoint().position() + offset;
    const engine::Quat rotation = RandomSpawnPoint().rotation();
    engine::GameObject* made = engine::Instantiate(enemyTemplate, position, rotation);
    if (!made) return;
    if (engine::GameObject* parent = enemySpawnParent.get()) made->transform().SetParent(&parent->transform(), true);
    EnemyAIController* enemy = made->GetComponent<EnemyAIController>();
    if (enemy) {
        enemy->enemyType = type;
        enemy->enemyVariant = variant;
        enemy->enemyColorType = color;
        if (const RoomData* room = currentRoomData.get()) enemy->enemyDifficulty = room->roomDifficulty;
    }
    if (EnemyResourcesManager* loot = made->GetComponent<EnemyResourcesManager>()) {
        // Raises the prefab's value on this instance: 10 XP becomes 40 for a boss and 20 for an
        // elite.
        if (type == EnemyType::Boss) loot->XPToGive *= 4.0f;
        if (type == EnemyType::Elite) loot->XPToGive *= 2.0f;
    }
    // The trailing number is the count before this spawn, so it starts at 0 and restarts with each
    // wave.
    made->SetName(std::string(engine::EnumName(type)) + "_" + std::string(engine::EnumName(variant)) + "_" +
                  std::string(engine::EnumName(color)) + "_" + std::to_string(enemiesSpawned));
    // An object without the controller stays in the scene but is not tracked, so it cannot hold up
    // the wave.
    if (!enemy) return;
    enemies_.emplace_back(*enemy);
    enemiesAlive = static_cast<int>(enemies_.size());
    enemy->OnEnemyDeath += engine::Bind(this, &RoomManager::HandleEnemyDeath);
}

void RoomManager::HandleEnemyDeath(EnemyAIController* enemy) {
    if (!enemy) return;
    const auto tracked = std::find(enemies_.begin(), enemies_.end(), engine::Ref<EnemyAIController>(*enemy));
    // An enemy no longer on the list has been counted already, so a repeated death is ignored and
    // OnEnemyKilled is raised once for it.
    if (tracked == enemies_.end()) return;
    enemies_.erase(tracked);
    enemiesAlive = static_cast<int>(enemies_.size());
    // Zero means that none of those spawned so far are left. With spawn delays this can happen
    // several times in one wave.
    if (enemiesAlive == 0) {
        if (VisualsEffectsManager* effects = VisualsEffectsManager::Existing()) {
            effects->ApplyEnemyDeathEffects(DeathEffectOptions::All);
        }
    }
    OnEnemyKilled.Raise(enemy->enemyType);
}

std::vector<EnemyAIController*> RoomManager::TrackedEnemies() const {
    std::vector<EnemyAIController*> alive;
    for (const auto& enemy : enemies_) {
        if (EnemyAIController* e = enemy.get()) alive.push_back(e);
    }
    return alive;
}

void RoomManager::DebugKillAllEnemies() {
    // TrackedEnemies returns a separate list, which is needed because HandleEnemyDeath erases from
    // enemies_ during the loop.
    for (EnemyAIController* enemy : TrackedEnemies()) HandleEnemyDeath(enemy);
}

// ---- the end of a room ---------------------------------------------------------

void RoomManager::CompleteRoom() {
    RoomData* room = currentRoomData.get();
    // Several paths lead here, such as the last wave, a choice and the repair countdown; only the
    // first call after a reset takes effect.
    if (roomCompleted) return;
    roomCompleted = true;
    roomInProgress = false;
    // Stored before OnRoomCompleted is raised, so listeners that read the flag see the room as
    // completed.
    if (room) room->setIsRoomCompleted(true);
    ComponentExtensions::SetActive(roomCompleteEffect, true);
    if (engine::AudioSource* source = roomAudioSource.get(); source && roomCompleteSound)
        source->PlayOneShot(roomCompleteSound);
    OnRoomCompleted.Raise(room);
    // The combat routine gives up the shared handle before the finishing routine takes it. A room
    // completed in the middle of a fight also stops spawning here.
    StopRoomRoutine();
    completionPending_ = true;
    roomRoutine_ = StartRoutine(FinishRoom());
    // Removing before adding keeps a single binding, even if an earlier hold never came.
    TransitionScreen::OnHoldDurationComplete -= engine::Bind(this, &RoomManager::HandleCompletionHold);
    TransitionScreen::OnHoldDurationComplete += engine::Bind(this, &RoomManager::HandleCompletionHold);
    if (UIManager* ui = UIManager::Instance()) ui->ShowScreen(eScreen::Transition, false);
}

engine::Routine RoomManager::FinishRoom() {
    co_await engine::WaitForSeconds(kCompletionDelay);
    FinishCompletion();
}

void RoomManager::FinishCompletion() {
    // Cleared first, so a ResetRoom reached through the calls below does not hand the room back a
    // second time.
    completionPending_ = false;
    SetRoomActive(false);
    if (LevelManager* level = LevelManager::Existing()) level->CompleteCurrentRoom();
}

void RoomManager::HandleCompletionHold() {
    // Bound for one hold only; left in place, it would send later transitions to path selection as
    // well.
    TransitionScreen::OnHoldDurationComplete -= engine::Bind(this, &RoomManager::HandleCompletionHold);
    if (GameManager* game = GameManager::Instance()) game->SetGameState(GameStates::PathSelection);
}

// A completed room can no longer fail. The waves are not stopped here; that happens in EndRoom
// when the state becomes GameOver.
void RoomManager::FailRoom() {
    if (roomCompleted) return;
    roomInProgress = false;
    RoomData* room = currentRoomData.get();
    OnRoomFailed.Raise(room);
    if (room) room->setIsRoomCompleted(false);
    if (GameManager* game = GameManager::Instance()) game->LevelFailed();
}

void RoomManager::StopRoomRoutine() { StopRoutine(roomRoutine_); }

// ---- choices and bookkeeping ---------------------------------------------------

bool RoomManager::IsCombatRoom() const {
    return currentRoomType == RoomType::Combat || currentRoomType == RoomType::Elite ||
           currentRoomType == RoomType::Boss;
}

void RoomManager::CompleteChoice() {
    // Presses before the room has started are ignored, and only the first choice after a reset
    // counts.
    if (!roomInProgress || hasSelectedChoice) return;
    hasSelectedChoice = true;
    CompleteRoom();
}

void RoomManager::OnRepairButtonClicked() { CompleteChoice(); }
void RoomManager::OnPerkSelected(int) { CompleteChoice(); }
// A weapon button takes the weapon as walking into its pick-up would.
void RoomManager::OnWeaponSelected(int index) {
    const RoomData* room = currentRoomData.get();
    // The tests of CompleteChoice are repeated because the weapon is taken before that call;
    // otherwise a second press would hand out another one.
    if (!roomInProgress || hasSelectedChoice || !room) return;
    if (index < 0 || index >= static_cast<int>(room->availableWeapons.size())) return;
    WeaponSelectionObject::TakeWeapon(room->availableWeapons[static_cast<std::size_t>(index)]);
    CompleteChoice();
}

// Each call sets repairTimer back to the full time before returning it, so this is not the time
// remaining.
float RoomManager::GetRepairTimer() {
    repairTimer = kRepairSeconds;
    return repairTimer;
}

// Only remembers the room; its stored flag is left to the caller. The remembered room is the one
// SetPreviousRoomNotCurrent later clears.
RoomData* RoomManager::SetPreviousCurrentRoom(RoomData* room) {
    previousCurrentRoom = room;
    return room;
}

void RoomManager::SetPreviousRoomNotCurrent() {
    if (RoomData* room = previousCurrentRoom.get()) room->setIsCurrentRoom(false);
}

void RoomManager::OnPlayerLeaveRoom() {
    if (RoomData* room = currentRoomData.get()) room->setIsCurrentRoom(false);
}
