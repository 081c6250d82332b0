#pragma once

#include "engine/scene/Reflect.h"
#include "game/flow/GameStates.h"
#include "game/ui/ScreenBehaviour.h"

// A screen bound to one game state: open exactly while the game is in it.
class ScreenBaseGameState : public ScreenBehaviour<GameStates> {};
ENGINE_COMPONENT(ScreenBaseGameState)
