/*
 * Shows where the player stands between rooms and moves the run on from there. What is shown is
 * worked out afresh from the current LevelManager: ShowProgress follows the level, refreshes the
 * buttons and banner, and schedules a delayed start when a room is already current. A path click
 * is passed to the level's SelectPath, and the level's OnPathSelected event refreshes the play
 * button. A play click and the delayed start both end in StartGame. The level subscription is
 * changed only through Follow, which keeps it matched with followed_.
 */
#include "game/ui/PathSelectionScreen.h"

#include "game/camera/CameraManager.h"
#include "game/core/ComponentExtensions.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/StateScreenGate.h"

namespace {

// Opened in the middle of a path: the travel camera comes first, the next step a moment later.
constexpr float kPathScreenCameraDelay = 0.1f;
// Both delays count from ScheduleStartMidPath, not one after the other.
constexpr float kPathScreenAutoStartDelay = 2.0f;

constexpr PathSide kPathScreenSides[] = {PathSide::Left, PathSide::Centre, PathSide::Right};

}  // namespace

void PathSelectionScreen::Awake() {
    // A missing object and an object without the component both give null; that side then reports
    // path index -1 and RefreshPathButtons leaves it hidden.
    const auto take = [](const engine::Ref<engine::GameObject>& object) -> PathSelectionButton* {
        const engine::GameObject* holder = object.get();
        return holder ? holder->GetComponent<PathSelectionButton>() : nullptr;
    };
    left_ = take(LeftSelectionButton);
    right_ = take(RightSelectionButton);
    center_ = take(CenterSelectionButton);
}

// Opened at scene start, before the level progression woke: it shows where
// the player stands once the level has restored its saved room.
void PathSelectionScreen::Start() {
    // An empty followed_ means OnEnable found no level yet, so there is still something to catch
    // up with.
    if (!followed_) StartRoutine(CatchUpWithTheLevel());
}

engine::Routine PathSelectionScreen::CatchUpWithTheLevel() {
    co_await engine::NextFrame();
    // Checked again after the frame, since OpenScreen may have followed the level in the meantime
    // and already scheduled its own start.
    if (!followed_) ShowProgress();
}

void PathSelectionScreen::OnEnable() {
    if (engine::Button* play = _playButton.get()) {
        play->onClick += engine::Bind(this, &PathSelectionScreen::HandlePlayClicked);
    }
    for (const PathSide side : kPathScreenSides) {
        if (PathSelectionButton* button = ButtonOnSide(side)) {
            button->OnClicked += engine::Bind(this, &PathSelectionScreen::HandlePathClicked);
        }
    }
    // With no level yet this follows nothing; CatchUpWithTheLevel or the next OpenScreen picks it
    // up.
    Follow(LevelManager::Existing());
}

void PathSelectionScreen::OnDisable() {
    if (engine::Button* play = _playButton.get()) {
        play->onClick -= engine::Bind(this, &PathSelectionScreen::HandlePlayClicked);
    }
    for (const PathSide side : kPathScreenSides) {
        if (PathSelectionButton* button = ButtonOnSide(side)) {
            button->OnClicked -= engine::Bind(this, &PathSelectionScreen::HandlePathClicked);
        }
    }
    // Following null removes the handler from the level, so a path selected later does not call
    // into a disabled screen. OnEnable subscribes again.
    Follow(nullptr);
    CancelStartMidPath();
}

void PathSelectionScreen::OpenScreen(const ScreenParameters& parameters) {
    // The base call makes the object active before ShowProgress refreshes it and starts routines
    // on it.
    ScreenBaseGameState::OpenScreen(parameters);
    ShowProgress();
}

void PathSelectionScreen::ShowProgress() {
    Follow(LevelManager::Existing());
    Refresh();
    // Opened again while already open: one pending start, not two.
    CancelStartMidPath();
    const LevelManager* level = LevelManager::Existing();
    // A current room means the player is partway along a path: there is nothing to choose and the
    // play button is hidden, so the next step has to start by itself.
    if (level && level->GetCurrentRoom()) ScheduleStartMidPath();
}

void PathSelectionScreen::CloseScreen() {
    // Cancelled here rather than left to OnDisable: with a closing fade the object stays active
    // until the fade ends, and a pending start could still fire in that time.
    CancelStartMidPath();
    ScreenBaseGameState::CloseScreen();
}

// ---- what it shows ------------------------------------------------------------

const engine::Ref<engine::GameObject>& PathSelectionScreen::ObjectOnSide(PathSide side) const {
    switch (side) {
        case PathSide::Left: return LeftSelectionButton;
        case PathSide::Right: return RightSelectionButton;
        case PathSide::Centre: break;
    }
    return CenterSelectionButton;
}

PathSelectionButton* PathSelectionScreen::ButtonOnSide(PathSide side) const {
    switch (side) {
        case PathSide::Left: return left_.get();
        case PathSide::Right: return right_.get();
        case PathSide::Centre: break;
    }
    return center_.get();
}

bool PathSelectionScreen::IsPathButtonShown(PathSide side) const {
    const engine::GameObject* object = ObjectOnSide(side).get();
    return object && object->activeSelf();
}

int PathSelectionScreen::PathIndexOnSide(PathSide side) const {
    const PathSelectionButton* button = ButtonOnSide(side);
    return button ? button->GetPathIndex() : -1;
}

bool PathSelectionScreen::IsPlayButtonShown() const {
    const engine::Button* play = _playButton.get();
    return play && play->gameObject().activeSelf();
}

bool PathSelectionScreen::IsBannerShown() const {
    const engine::GameObject* banner = SelectAPath.get();
    return banner && banner->activeSelf();
}

void PathSelectionScreen::Refresh() {
    RefreshPathButtons();
    RefreshPlayButton();
    RefreshBanner();
}

// Only at a path choice, before any of its rooms: a button for each path on
// its side of the screen; a side without its button component stays empty.
void PathSelectionScreen::RefreshPathButtons() {
    // All sides are hidden first, so each early return below leaves no button standing from an
    // earlier node.
    for (const PathSide side : kPathScreenSides) ComponentExtensions::SetActive(ObjectOnSide(side), false);
    const LevelManager* level = LevelManager::Existing();
    if (!level || level->GetCurrentRoom()) return;
    const LevelNode* node = level->GetCurrentNode();
    if (!node || node->nodeType != NodeType::PathChoice) return;
    const int count = static_cast<int>(node->pathOptions.size());
    for (const PathSide side : kPathScreenSides) {
        // A negative index means this side has no option for that number of paths, so the side
        // stays hidden.
        const int index = PathOptionOnSide(side, count);
        PathSelectionButton* button = ButtonOnSide(side);
        engine::GameObject* object = ObjectOnSide(side).get();
        if (index < 0 || !button || !object) continue;
        // The index is set before the button appears, so a click cannot announce the path of an
        // earlier node.
        button->SetPathIndex(index);
        object->SetActive(true);
    }
}

void PathSelectionScreen::RefreshPlayButton() {
    engine::Button* play = _playButton.get();
    if (!play) return;
    const LevelManager* level = LevelManager::Existing();
    // Without a level the play button is hidden, while RefreshBanner shows the banner in that same
    // case.
    play->gameObject().SetActive(level && !level->GetCurrentRoom() && level->HasPathSelected());
}

void PathSelectionScreen::RefreshBanner() {
    const LevelManager* level = LevelManager::Existing();
    ComponentExtensions::SetActive(SelectAPath, !level || !level->GetCurrentRoom());
}

void PathSelectionScreen::Follow(LevelManager* level) {
    // Makes repeated calls harmless: ShowProgress follows the level on each opening, and without
    // this check the handler would be added again each time.
    if (followed_.get() == level) return;
    if (LevelManager* old = followed_.get())
        old->OnPathSelected -= engine::Bind(this, &PathSelectionScreen::HandlePathSelected);
    followed_ = level;
    if (level) level->OnPathSelected += engine::Bind(this, &PathSelectionScreen::HandlePathSelected);
}

// ---- starting the game --------------------------------------------------------

// Not while the train is still on its way, and only when it sets off.
void PathSelectionScreen::StartGame() {
    GameManager* game = GameForScreenButton(*this);
    LevelManager* level = LevelManager::Existing();
    if (!game || !level || level->IsMoving()) return;
    // The state changes only when ProgressToNext reports success; a refusal leaves the game in its
    // present state with this screen still up.
    if (level->ProgressToNext()) game->SetGameState(GameStates::Transitioning);
}

void PathSelectionScreen::ScheduleStartMidPath() {
    // Both handles are kept so that CancelStartMidPath can stop the camera switch and the start
    // together. The camera changes after 0.1 seconds, the start is tried after 2 seconds at the
    // earliest.
    cameraSwitch_ = ComponentExtensions::Invoke(
        *this,
        [] {
            if (CameraManager* cameras = CameraManager::Existing())
                cameras->ChangeCameraByGameState(GameStates::Transitioning);
        },
        kPathScreenCameraDelay);
    startMidPath_ = StartRoutine(StartMidPathWhenReady());
}

// The map may still be on its way, or a screen may hold a pause: it sets off
// as soon as it can, rather than not at all.
engine::Routine PathSelectionScreen::StartMidPathWhenReady() {
    co_await engine::WaitForSeconds(kPathScreenAutoStartDelay);
    // The wait also ends when the level is gone, so the routine does not hang; StartGame then
    // finds no level and returns without doing anything.
    co_await engine::WaitUntil([] {
        const LevelManager* level = LevelManager::Existing();
        return !level || (!level->IsMoving() && !GameManager::isGamePause);
    });
    StartGame();
}

void PathSelectionScreen::CancelStartMidPath() {
    StopRoutine(cameraSwitch_);
    StopRoutine(startMidPath_);
}

void PathSelectionScreen::HandlePlayClicked() { StartGame(); }

void PathSelectionScreen::HandlePathClicked(int index) {
    LevelManager* level = LevelManager::Existing();
    // The choice is passed on only when GameForScreenButton yields a game, the same condition
    // StartGame sets for the play button.
    if (level && GameForScreenButton(*this)) level->SelectPath(index);
}

// Only the play button depends on HasPathSelected; the path buttons and the banner look at the
// room and node, so they need no refresh here.
void PathSelectionScreen::HandlePathSelected(int) { RefreshPlayButton(); }
