#pragma once

#include "engine/scene/Reflect.h"

// The player's upgradeable properties; its fields arrive with the subsystem that uses them.
class PlayerData : public engine::DataAsset {};
ENGINE_ASSET(PlayerData)
