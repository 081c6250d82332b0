#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Reflect.h"

namespace railguard {

// What the screen shows a player, as the "view" section of the state dump:
// the open screens and the buttons they offer, the room display, the
// resources, the player's and the train's bars, the zombies, hazards and
// pick-ups in the camera's view, the perk cards and the path choices with
// the rooms their map markers show. Bots read nothing else.
engine::Json PlayerViewSection();

void RegisterPlayerView();

}  // namespace railguard
