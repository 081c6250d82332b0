#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "game/level/PathSide.h"
#include "game/ui/PathSelectionButton.h"
#include "game/ui/ScreenBaseGameState.h"

class LevelManager;

// The screen between rooms: a button per path of a path choice, the play
// button once a path is chosen, and the "select a path" banner. Opened in the
// middle of a path it starts the next step by itself.
class PathSelectionScreen : public ScreenBaseGameState {
public:
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::GameObject> SelectAPath;
    engine::Ref<engine::GameObject> LeftSelectionButton;
    engine::Ref<engine::GameObject> RightSelectionButton;
    engine::Ref<engine::GameObject> CenterSelectionButton;

    void OpenScreen(const ScreenParameters& parameters) override;
    void CloseScreen() override;

    // What the screen shows: -1 for the path of a side without a component.
    bool IsPathButtonShown(PathSide side) const;
    int PathIndexOnSide(PathSide side) const;
    bool IsPlayButtonShown() const;
    bool IsBannerShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const engine::Ref<engine::GameObject>& ObjectOnSide(PathSide side) const;
    PathSelectionButton* ButtonOnSide(PathSide side) const;

    void ShowProgress();
    engine::Routine CatchUpWithTheLevel();
    void Follow(LevelManager* level);
    void Refresh();
    void RefreshPathButtons();
    void RefreshPlayButton();
    void RefreshBanner();

    void StartGame();
    void ScheduleStartMidPath();
    engine::Routine StartMidPathWhenReady();
    void CancelStartMidPath();

    void HandlePlayClicked();
    void HandlePathClicked(int index);
    void HandlePathSelected(int index);

    engine::Ref<PathSelectionButton> left_;
    engine::Ref<PathSelectionButton> right_;
    engine::Ref<PathSelectionButton> center_;
    engine::Ref<LevelManager> followed_;  // whose path choices refresh the play button
    engine::RoutineHandle cameraSwitch_;
    engine::RoutineHandle startMidPath_;
};
ENGINE_COMPONENT(PathSelectionScreen, _playButton, SelectAPath, LeftSelectionButton, RightSelectionButton,
                 CenterSelectionButton)
