#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"
#include "game/flow/GameStates.h"

// The one game state of the run, announced on every change; level start, end
// and failure; pause and resume; reloads for a retry or the next level.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::GameManager;

    // Each starts with one empty handler, so raising never finds them empty.
    static inline engine::StaticEvent<GameStates> OnGameStateChange{[](GameStates) {}};
    static inline engine::StaticEvent<> OnLevelLoaded{[] {}};
    static inline engine::StaticEvent<> OnLevelComplete{[] {}};
    static inline engine::StaticEvent<> OnLevelFailed{[] {}};
    static inline engine::StaticEvent<> OnLevelStarted{[] {}};
    static inline engine::StaticEvent<> OnLevelPaused{[] {}};
    static inline engine::StaticEvent<> OnLevelResume{[] {}};

    // True between a pause and the next resume.
    static inline bool isGamePause = false;

    // Set by the content files: the state at creation and after a reload, and
    // the objects shown while a room is played or a path is chosen.
    GameStates initGameState = GameStates::Idle;
    std::vector<engine::Ref<engine::GameObject>> roomGameplayObjects;
    std::vector<engine::Ref<engine::GameObject>> pathSelectionObjects;

    // The state to return to on resume.
    GameStates onPauseGameState = GameStates::Idle;

    GameStates GameState() const { return m_GameState; }
    // Stores and announces a new state; writing the current one does nothing.
    void SetGameState(GameStates state);

    void StartLevel();
    void LevelCompleted();
    void LevelFailed();
    void LoadLevel();
    void PauseTheGame();
    // Back to the state before the pause, unless another was written meanwhile.
    void ResumeTheGame();
    void ReloadGame();
    void MoveToNextLevel();
    void SetPathSelectionMode(bool active);

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleGameStateChange(GameStates state);
    int CurrentLevelIndex() const;

    GameStates m_GameState = GameStates::Idle;
};
ENGINE_COMPONENT(GameManager, initGameState, roomGameplayObjects, pathSelectionObjects)
