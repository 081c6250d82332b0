#pragma once

#include "engine/scene/Reflect.h"
#include "game/ui/ScreenBaseGameState.h"

// The travelling screen: while open, each arrival in a room opens the
// transition fade, and the end of its hold starts the room.
class TransitioningScreen : public ScreenBaseGameState {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePlayerReachRoom();
    void HandleHoldComplete();
    void DropPendingHolds();

    // Hold handlers added by arrivals whose hold has not ended yet. Each one
    // removes itself when it runs, so a room starts once, and the hold of a
    // later transition (a completed room's) starts nothing.
    int pendingHolds_ = 0;
};
ENGINE_COMPONENT(TransitioningScreen)
