#pragma once

// The few steps that move a run along, shared by the desktop keys and the
// placeholder screens' buttons until the menus take over.
namespace FlowActions {

// Starts the run from the home screen; later, steps on: into the next room,
// to the end point, on to the next node.
void Continue();
void ChoosePath(int index);
void TogglePause();
void Retry();
void NextLevel();

}  // namespace FlowActions
