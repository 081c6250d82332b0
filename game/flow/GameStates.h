#pragma once

#include "engine/scene/Reflect.h"

enum class GameStates {
    Idle = 0,           // home screen, before a run
    PathSelection = 1,  // the player chooses the next path
    Transitioning = 2,  // the transition screen covers the switch to a room
    Playing = 3,        // a room is being played
    Paused = 4,         // a pausing screen, a camera focus or a perk chest holds the game
    GameOver = 5,       // the level failed
    GameComplete = 6,   // the level was completed
    Reward = 7,         // reward screen; nothing enters it yet
};
ENGINE_ENUM(GameStates, Idle, PathSelection, Transitioning, Playing, Paused, GameOver, GameComplete, Reward)
