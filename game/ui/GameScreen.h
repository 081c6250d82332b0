#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/enemies/EnemyType.h"
#include "game/level/RoomData.h"
#include "game/level/WaveData.h"
#include "game/ui/ScreenBaseGameState.h"

class RoomManager;

// The screen of a room being played: which room it is, its panel by kind, the
// wave and the enemies still to kill, the banners of a new and a defeated
// wave, and a repair room's countdown, which ends that room when it runs out.
// It follows the room's events only while open.
class GameScreen : public ScreenBaseGameState {
public:
    static constexpr float kRepairOverDelay = 0.5f;  // "Repair Time Over" stays this long

    // Set by the content files.
    engine::Ref<engine::GameObject> combatRoomPanel;
    engine::Ref<engine::GameObject> newWaveNotif;
    engine::Ref<engine::GameObject> waveDefeatedNotif;
    engine::Ref<engine::Slider> waveProgressSlider;
    engine::Ref<engine::UiText> waveNumberText;
    engine::Ref<engine::GameObject> normalEnemyCounter;
    engine::Ref<engine::GameObject> eliteEnemyCounter;
    engine::Ref<engine::GameObject> bossEnemyCounter;
    engine::Ref<engine::UiText> normalEnemyCountText;
    engine::Ref<engine::UiText> eliteEnemyCountText;
    engine::Ref<engine::UiText> bossEnemyCountText;
    engine::Ref<engine::UiImage> normalEnemyIcon;
    engine::Ref<engine::UiImage> eliteEnemyIcon;
    engine::Ref<engine::UiImage> bossEnemyIcon;
    engine::Ref<engine::GameObject> repairRoomPanel;
    engine::Ref<engine::Slider> repairRoomSlider;
    engine::Ref<engine::UiText> repairRoomTimer;
    engine::Ref<engine::GameObject> luckyRoomPanel;
    engine::Ref<engine::GameObject> armoryRoomPanel;
    engine::Ref<engine::GameObject> mysteryRoomPanel;
    engine::Ref<engine::UiText> roomNameText;
    engine::Ref<engine::UiText> roomDescriptionText;
    engine::Ref<engine::UiImage> roomIcon;

    void OpenScreen(const ScreenParameters& parameters) override;
    void CloseScreen() override;

    // Developer tools: show the current room again; count one death of that
    // rank while its counter is above 0; count the current wave again.
    void DebugRefreshRoom();
    void DebugKillEnemy(EnemyType type);
    void DebugRecountWave();

    // The panel shown now ("Combat", "Repair", "Lucky", "Armory", "Mystery"), empty when none.
    std::string ActivePanel() const;

    // Run-time state.
    engine::Ref<RoomManager> currentRoomManager;
    engine::AssetRef<RoomData> currentRoomData;
    WaveData currentWaveData;
    int normalEnemiesLeft = 0;
    int eliteEnemiesLeft = 0;
    int bossEnemiesLeft = 0;
    int totalEnemiesInWave = 0;
    int enemiesDefeated = 0;
    int originalNormalEnemies = 0;
    int originalEliteEnemies = 0;
    int originalBossEnemies = 0;
    engine::Vec3 originalPosition{0.0f};
    engine::Vec3 originalScale{1.0f};
    bool isOpen = false;

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleRoomStarted(RoomData* room);
    void HandleRoomCompleted(RoomData* room);
    void HandleWaveStarted(int waveIndex);
    void HandleWaveCompleted(int waveIndex);
    void HandleEnemyKilled(EnemyType type);

    void UpdateRoomUI();
    void HideAllPanels();
    void ShowRoomIcon(const RoomData& room);
    void ShowWaveText();
    void CountWaveEnemies();
    void UpdateCounters();
    void UpdateProgress();
    void StartRepairCountdown(RoomData& room);
    void StopRepairCountdown();
    void ShowRepairTime(float secondsLeft);

    void PlayNotification(const engine::Ref<engine::GameObject>& banner, engine::TweenSequence& running);
    void HideNotification(const engine::Ref<engine::GameObject>& banner, engine::TweenSequence& running);

    engine::RoutineHandle repairCountdown_;
    engine::RoutineHandle repairCompletion_;
    engine::TweenSequence newWaveTween_;
    engine::TweenSequence waveDefeatedTween_;
};
ENGINE_COMPONENT(GameScreen, combatRoomPanel, newWaveNotif, waveDefeatedNotif, waveProgressSlider, waveNumberText,
                 normalEnemyCounter, eliteEnemyCounter, bossEnemyCounter, normalEnemyCountText, eliteEnemyCountText,
                 bossEnemyCountText, normalEnemyIcon, eliteEnemyIcon, bossEnemyIcon, repairRoomPanel,
                 repairRoomSlider, repairRoomTimer, luckyRoomPanel, armoryRoomPanel, mysteryRoomPanel, roomNameText,
                 roomDescriptionText, roomIcon)
