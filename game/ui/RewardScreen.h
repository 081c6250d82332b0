#pragma once

#include "engine/scene/Reflect.h"
#include "game/ui/ScreenBaseGameState.h"

// The reward screen: it only opens and closes with its state.
class RewardScreen : public ScreenBaseGameState {};
ENGINE_COMPONENT(RewardScreen)
