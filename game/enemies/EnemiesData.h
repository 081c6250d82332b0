#pragma once

#include "engine/Reflect.h"

// The enemy catalogue; its fields arrive with the subsystem that uses them.
class EnemiesData : public engine::DataAsset {};
ENGINE_ASSET(EnemiesData)
