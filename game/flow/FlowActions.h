#pragma once

#include "game/level/PathSide.h"

// The steps that move a run along, shared by the desktop keys and the
// placeholder screens' buttons until the menus take over. Each acts only in
// the state whose screen offers it, and none while the game is paused, so a
// key or a screen still fading out can never step the run twice.
namespace FlowActions {

void StartRun();                 // Idle: the home screen's PLAY
void ChoosePath(PathSide side);  // PathSelection, at the node's start point
void Go();                       // PathSelection: step on and travel
void EndRoom();                  // Playing: ends the room until rooms run
void Retry();                    // GameOver
void NextLevel();                // GameComplete
void TogglePause();

// The main button of the screen shown: PLAY, GO or the room's CONTINUE.
void PressMain();

}  // namespace FlowActions
