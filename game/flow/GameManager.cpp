#include "game/flow/GameManager.h"

#include "engine/runtime/Content.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/runtime/Time.h"
#include "game/flow/Analytics.h"
#include "game/flow/DataManager.h"
#include "game/level/LevelManager.h"

void GameManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    engine::Time::SetTargetFrameRate(60);
    SetGameState(initGameState);
    // Once more, so that subscribers that already exist hear the state even when it did not change.
    OnGameStateChange.Raise(m_GameState);
    isGamePause = false;
}

void GameManager::Start() {
    Singleton::Start();
    OnGameStateChange += engine::Bind(this, &GameManager::HandleGameStateChange);
    SetPathSelectionMode(true);
}

void GameManager::OnDestroy() {
    Singleton::OnDestroy();
    OnGameStateChange -= engine::Bind(this, &GameManager::HandleGameStateChange);
}

void GameManager::SetGameState(GameStates state) {
    if (state == m_GameState) return;
    m_GameState = state;
    OnGameStateChange.Raise(state);
}

void GameManager::StartLevel() {
    SetGameState(GameStates::Playing);
    OnLevelStarted.Raise();
    Analytics::LevelStarted(CurrentLevelIndex());
}

void GameManager::LevelCompleted() {
    SetGameState(GameStates::GameComplete);
    if (GameData* data = DataManager::GetGameData()) {
        const engine::StoredSettings::DurableBatch onTheDisk;  // a power cut after the win screen keeps the level
        data->SetCurrentGameLevel(data->CurrentGameLevel() + 1);
    }
    OnLevelComplete.Raise();
    Analytics::LevelCompleted();
}

void GameManager::LevelFailed() {
    SetGameState(GameStates::GameOver);
    OnLevelFailed.Raise();
    Analytics::LevelFailed("Death", "");
}

void GameManager::LoadLevel() { OnLevelLoaded.Raise(); }

void GameManager::PauseTheGame() {
    isGamePause = true;
    // A second pause on top of the first keeps the state to return to.
    if (m_GameState != GameStates::Paused) onPauseGameState = m_GameState;
    SetGameState(GameStates::Paused);
    OnLevelPaused.Raise();
}

void GameManager::ResumeTheGame() {
    isGamePause = false;
    // A state written while paused (a room that ended meanwhile) stands.
    if (m_GameState == GameStates::Paused) SetGameState(onPauseGameState);
    OnLevelResume.Raise();
}

void GameManager::ReloadGame() {
    SetGameState(initGameState);
    if (engine::Content* content = engine::CurrentContent()) {
        content->LoadScene(content->SceneName(content->activeSceneIndex()));
    }
}

void GameManager::MoveToNextLevel() {
    DataManager::ResetData();
    ReloadGame();
}

void GameManager::SetPathSelectionMode(bool active) {
    for (const auto& object : pathSelectionObjects) {
        if (object) object->SetActive(active);
    }
    for (const auto& object : roomGameplayObjects) {
        if (object) object->SetActive(!active);
    }
}

void GameManager::HandleGameStateChange(GameStates state) {
    if (state == GameStates::PathSelection) SetPathSelectionMode(true);
    if (state == GameStates::Playing) SetPathSelectionMode(false);
}

// The level being played; without a level progression, the one a run would play.
int GameManager::CurrentLevelIndex() const {
    const LevelData* level = LevelManager::IsInstanceNull() ? LevelManager::LevelForSavedProgress()
                                                            : LevelManager::Instance()->GetCurrentLevel();
    return level ? level->levelIndex : 0;
}
