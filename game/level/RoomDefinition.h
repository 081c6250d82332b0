#pragma once

#include "engine/Reflect.h"

// Room type names and icons; its fields arrive with the subsystem that uses them.
class RoomDefinition : public engine::DataAsset {};
ENGINE_ASSET(RoomDefinition)
