#pragma once

#include "engine/scene/Reflect.h"
#include "game/ui/ScreenBehaviour.h"
#include "game/ui/eScreen.h"

// An overlay screen, opened on request over whatever the game state shows.
class ScreenBase : public ScreenBehaviour<eScreen> {};
ENGINE_COMPONENT(ScreenBase)
