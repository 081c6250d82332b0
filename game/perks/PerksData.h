#pragma once

#include "engine/scene/Reflect.h"

// The perk catalogue; its fields arrive with the subsystem that uses them.
class PerksData : public engine::DataAsset {};
ENGINE_ASSET(PerksData)
